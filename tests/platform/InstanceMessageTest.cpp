/*
 * Checks the message that one instance of the program sends another: its byte encoding, that
 * decoding reverses encoding, and which records AcceptedRequest lets through. A record is a
 * request number plus two identity values. It is accepted only with the program's exact identity
 * pair in order and one of the two known request numbers.
 */
#include "platform/InstanceMessage.h"

#include <gtest/gtest.h>

TEST(InstanceMessage, EncodesRequestAndIdentityLittleEndian)
{
    // Twelve bytes: the request, then the first and second identity value, each four bytes with
    // the least significant byte first.
    const InstanceMessageBytes bytes = EncodeInstanceMessage({1137, 0x04030201, 0xA0B0C0D0});
    const InstanceMessageBytes expected{0x71, 0x04, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(bytes, expected);
}

TEST(InstanceMessage, DecodesWhatWasEncoded)
{
    // Exit comes back as request number 1135, and MakeInstanceMessage fills in the program's own
    // identity pair.
    const InstanceMessageRecord record =
        DecodeInstanceMessage(EncodeInstanceMessage(MakeInstanceMessage(InstanceRequest::Exit)));
    EXPECT_EQ(record.request, 1135u);
    EXPECT_EQ(record.identityFirst, kInstanceIdentityFirst);
    EXPECT_EQ(record.identitySecond, kInstanceIdentitySecond);
}

struct AcceptCase {
    const char* what;
    InstanceMessageRecord record;
    std::optional<InstanceRequest> accepted;
};

// Lets gtest name a failing parameter by its description and not by a dump of its bytes.
void PrintTo(const AcceptCase& c, std::ostream* out)
{
    *out << c.what;
}

class AcceptedRequestTest : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptedRequestTest, OnlyKnownRequestsWithOurPair)
{
    EXPECT_EQ(AcceptedRequest(GetParam().record), GetParam().accepted) << GetParam().what;
}

constexpr auto kFirst = kInstanceIdentityFirst;
constexpr auto kSecond = kInstanceIdentitySecond;

// Unknown numbers are rejected, 1136 included, and so are an altered or swapped identity pair and
// an all-zero record.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedRequestTest,
                         testing::Values(AcceptCase{"exit", {1135, kFirst, kSecond}, InstanceRequest::Exit},
                                         AcceptCase{"show", {1137, kFirst, kSecond}, InstanceRequest::Show},
                                         AcceptCase{"number between the two", {1136, kFirst, kSecond}, std::nullopt},
                                         AcceptCase{"no number", {0, kFirst, kSecond}, std::nullopt},
                                         AcceptCase{"first value wrong", {1137, kFirst ^ 1, kSecond}, std::nullopt},
                                         AcceptCase{"second value wrong", {1135, kFirst, kSecond + 1}, std::nullopt},
                                         AcceptCase{"pair swapped", {1137, kSecond, kFirst}, std::nullopt},
                                         AcceptCase{"all zero", {0, 0, 0}, std::nullopt}));
