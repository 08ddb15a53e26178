#pragma once

#include "device/ReceiverMatch.h"

#include <string>
#include <vector>

// What the program tells the user about the receiver it looks for, in the current language.

// "Receiver (VVVV:PPPP) has the receiver's signature. Use it as your receiver?"
std::string ReceiverOfferQuestion(const HidDeviceEntry& entry);

// That the program waits for the receiver and where (in the tray, or without a tray, that the
// window opens when it arrives and how to end the program), then a line for each device that
// cannot be opened, with why.
std::string WaitingNotice(bool inTray, const std::vector<UnopenedReceiver>& unopened);
