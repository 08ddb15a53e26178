#pragma once

#include "platform/ForegroundWatch.h"

// The backends CreateForegroundWatch chooses from. Each returns an unavailable watch, with the
// reason, when its desktop cannot be reached.
std::unique_ptr<ForegroundWatch> CreateUnavailableForegroundWatch(const QString& desktopName, const QString& reason,
                                                                  QObject* parent);
std::unique_ptr<ForegroundWatch> CreateX11ForegroundWatch(QObject* parent);
std::unique_ptr<ForegroundWatch> CreateWlrootsForegroundWatch(QObject* parent);
std::unique_ptr<ForegroundWatch> CreateKWinForegroundWatch(QObject* parent);
std::unique_ptr<ForegroundWatch> CreateGnomeShellForegroundWatch(QObject* parent);
