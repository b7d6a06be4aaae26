#include <gtest/gtest.h>

// The application object a test executable needs, no more: the data layer and the control
// model need only the event system; the core, the QA run and the exports draw and measure text
// (the busy pointer, the PDF report), which needs a display, here the offscreen one; only tests
// of the widgets themselves make a widget application. So an executable without widgets links
// no widget library, and a call into one from the code it tests fails to build.
#if defined(TULVE_TEST_WIDGETS)
#include "platform/ui/safe_application.h"
using TestApplication = tulve::ui::SafeApplication;
#elif defined(TULVE_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Tests run without a display unless the caller chose a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
