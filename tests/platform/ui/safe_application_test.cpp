#include "platform/ui/safe_application.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tulve::ui {
namespace {

// A command that lets an error through to the event loop does not end the program: the error
// is handed on to be shown, and the window goes on working.
TEST(SafeApplication, AnErrorFromACommandIsHandedOnAndTheProgramGoesOn) {
    auto* app = dynamic_cast<SafeApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QStringList errors;
    app->onError = [&](const std::exception& e) { errors << QString::fromUtf8(e.what()); };

    QPushButton button(QStringLiteral("Run QC"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw std::runtime_error("3021 No current record.");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errors, (QStringList{"3021 No current record.", "3021 No current record."}));
    app->onError = nullptr;
}

}  // namespace
}  // namespace tulve::ui
