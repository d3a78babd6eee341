#include "support/base64.h"

#include <gtest/gtest.h>

#include <string>

// The RFC 4648 test vectors cover every padding case; the byte values above 127 and zero bytes catch a
// signed char or a string cut at a zero.
TEST(Base64, EncodesLikeTheStandard) {
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
        {std::string("\x89PNG\r\n\x1a\n", 8), "iVBORw0KGgo="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64(c.bytes), c.expected) << "bytes of size " << c.bytes.size();
}

TEST(Base64, LongInputHasNoLineBreaks) {
    const std::string encoded = Base64(std::string(3000, 'a'));
    EXPECT_EQ(encoded.size(), 4000U);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(encoded.substr(0, 4), "YWFh");
}
