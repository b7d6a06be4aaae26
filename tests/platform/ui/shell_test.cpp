/*
 * Checks that only absolute http and https addresses with a host count as web addresses, and that
 * both shells refuse other addresses. The recording shell keeps each address and file it accepted,
 * in the order they were opened, so the test can compare the whole list at once.
 */
#include "platform/ui/shell.h"

#include <gtest/gtest.h>

using namespace tulve::ui;

namespace {

// One address and whether isWebAddress must accept it; the address is printed beside any failure.
struct AddressCase {
    const char* address;
    bool web;
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyAbsoluteHttpAndHttpsWithAHost) {
    EXPECT_EQ(isWebAddress(QString::fromUtf8(GetParam().address)), GetParam().web) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebAddress, ::testing::Values(
    AddressCase{"http://www.example.com/tulve/", true},
    AddressCase{"https://www.example.com/faq?x=1", true},
    AddressCase{"HTTPS://WWW.EXAMPLE.COM", true},
    AddressCase{"ftp://www.example.com/file", false},
    AddressCase{"file:///etc/passwd", false},
    AddressCase{"javascript:alert(1)", false},
    AddressCase{"mailto:help@example.com", false},
    AddressCase{"www.example.com/tulve", false},
    AddressCase{"/tulve/guide.html", false},
    AddressCase{"http://", false},
    AddressCase{"http:guide.html", false},
    AddressCase{"", false}));

TEST(RecordingShell, RecordsWebAddressesAndFilesAndRefusesTheRest) {
    RecordingShell shell;
    EXPECT_FALSE(shell.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(shell.openUrl("javascript:alert(1)"));
    EXPECT_TRUE(shell.openUrl("https://www.example.com/guide"));
    EXPECT_TRUE(shell.openFile("/tmp/QA Summary.pdf"));
    EXPECT_EQ(shell.opened, (QStringList{"https://www.example.com/guide", "/tmp/QA Summary.pdf"}));
}

// Only refusals are checked, so running the test opens nothing on the desktop.
TEST(DesktopShell, RefusesANonWebAddressWithoutOpeningIt) {
    DesktopShell shell;
    EXPECT_FALSE(shell.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(shell.openUrl("javascript:alert(1)"));
}

}  // namespace
