// The wait windows of the survey QC and of the QA run on the real widgets: on the screen with
// their texts painted before the run's first statement, also when the display puts a new
// window on the screen only some time after it was shown, as a window manager does; and a
// display that never shows them holds the run up only briefly.
#include "core/location.h"
#include "core/small_windows.h"
#include "core/startup.h"
#include "platform/forms/qt_binding.h"
#include "qa/inventory_qa.h"
#include "tests/support/app_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace tulve {
namespace {

using test::AppFixture;

// Plays a window manager that puts each window shown while it runs on the screen only
// delayMs after it was shown (never, for a negative delay): until then the window gets no
// expose, and a widget that has not been exposed paints nothing. (The offscreen platform
// exposes a window as soon as events run.) It also records what each label showed when it was
// painted.
class LateWindowManager : public QObject {
public:
    explicit LateWindowManager(int delayMs) : delayMs_(delayMs) { qApp->installEventFilter(this); }
    ~LateWindowManager() override { qApp->removeEventFilter(this); }

    // The text each label (by its name) showed at its last paint.
    QHash<QString, QString> paintedLabels;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            if (e->type() == QEvent::Show && !held_.contains(window)) {
                held_.insert(window);
                if (delayMs_ >= 0)
                    QTimer::singleShot(delayMs_, this, [this, w = QPointer<QWindow>(window)] { map(w); });
            }
            const bool drawing =
                e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint;
            return drawing && held_.contains(window);
        }
        if (e->type() == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                paintedLabels.insert(label->objectName(), label->text());
        }
        return false;
    }

private:
    void map(const QPointer<QWindow>& window) {
        if (!window)
            return;
        held_.remove(window.data());
        QExposeEvent exposed(QRect(QPoint(), window->size()));
        QCoreApplication::sendEvent(window.data(), &exposed);
    }

    int delayMs_;
    QSet<QWindow*> held_;
};

// The visible window that shows a wait window's lines, or nullptr.
QWidget* shownWaitWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QLabel*>(QStringLiteral("lblWait1")))
            return w;
    return nullptr;
}

// What the screen showed of the wait window when the run's first statement came.
struct AtFirstStatement {
    bool seen = false;
    bool shown = false;
    bool exposed = false;
    QHash<QString, QString> paintedLabels;
    bool screenShowsWindow = false;  // the display's pixels are the window's drawing
};

// Watches the program's statements and notes the wait window's state at the first one.
void watchFirstStatement(AppFixture& app, const LateWindowManager& wm, AtFirstStatement& at) {
    app.s.inv().Db->setStatementTrace([&wm, &at](const QString&, const QVariantList&) {
        if (at.seen)
            return;
        at.seen = true;
        QWidget* window = shownWaitWindow();
        at.shown = window != nullptr;
        if (!window)
            return;
        at.exposed = window->windowHandle() && window->windowHandle()->isExposed();
        at.paintedLabels = wm.paintedLabels;
        const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage();
        const QImage drawn = window->grab().toImage();
        at.screenShowsWindow = !onScreen.isNull() && onScreen.convertToFormat(QImage::Format_RGB32) ==
                                                         drawn.convertToFormat(QImage::Format_RGB32);
    });
}

// An inventory of two structures with a flare each, the program started on the real widgets.
struct Program {
    forms::QtHost qt;
    AppFixture app{&qt};
    Program() {
        app.seedOperator(QStringLiteral("12345"), 1);
        for (const char* id : {"A1", "B2"}) {
            const int pd = app.seedStructure(QStringLiteral("1000001"), QString::fromLatin1(id), 1);
            app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F-") + QString::fromLatin1(id));
        }
        Main(app.s);
        // The main window is on the screen before the user starts a run.
        qt.waitUntilPainted(app.windows.mainForm(), 2000);
    }
    ~Program() { app.s.inv().Db->setStatementTrace({}); }
};

struct WaitedRun {
    const char* what;
    QString firstLine;
    std::function<void(Program&)> prepare;  // what the user does before starting the run
    std::function<void(Program&)> start;
};

const WaitedRun kRuns[] = {
    {"the survey QC", QStringLiteral("Performing QC"),
     [](Program& p) {
         p.app.windows.mainForm()
             .tree(QStringLiteral("tvwTree"))
             .nodeClick(SurveyNodeKey(QStringLiteral("12345"), 1, 2017));
         p.app.dialogs.shown.clear();
     },
     [](Program& p) {
         p.app.windows.mainForm()[QStringLiteral("cmdQC")].click();
         ASSERT_EQ(p.app.dialogs.texts().size(), 1);
         EXPECT_TRUE(p.app.dialogs.texts().front().startsWith(QStringLiteral("QC completed")))
             << p.app.dialogs.texts().front().toStdString();
     }},
    {"the QA run", QStringLiteral("Preparing QA Summary"), [](Program& p) { p.app.shell.opensFiles = false; },
     [](Program& p) { EXPECT_TRUE(qa::RunQCInventory(p.app.s, p.app.path(QStringLiteral("summary.pdf")))); }},
};

TEST(WaitWindows, AreOnTheScreenWithTheirTextsPaintedBeforeTheRunsFirstStatement) {
    for (const WaitedRun& run : kRuns) {
        for (const int delayMs : {0, 150}) {
            SCOPED_TRACE(std::string(run.what) + ", put on the screen after " + std::to_string(delayMs) + " ms");
            Program program;
            run.prepare(program);
            LateWindowManager wm(delayMs);
            AtFirstStatement at;
            watchFirstStatement(program.app, wm, at);
            run.start(program);
            ASSERT_TRUE(at.seen);
            EXPECT_TRUE(at.shown);
            EXPECT_TRUE(at.exposed);
            EXPECT_EQ(at.paintedLabels.value(QStringLiteral("lblWait1")), run.firstLine);
            EXPECT_EQ(at.paintedLabels.value(QStringLiteral("lblWait2")), QStringLiteral("Please Wait..."));
            EXPECT_TRUE(at.screenShowsWindow);
            EXPECT_EQ(shownWaitWindow(), nullptr);  // gone when the run is over
        }
    }
}

TEST(WaitWindows, ADisplayThatNeverShowsThemHoldsTheRunUpOnlyBriefly) {
    for (const WaitedRun& run : kRuns) {
        SCOPED_TRACE(run.what);
        Program program;
        run.prepare(program);
        LateWindowManager wm(-1);
        AtFirstStatement at;
        watchFirstStatement(program.app, wm, at);
        QElapsedTimer clock;
        clock.start();
        run.start(program);
        EXPECT_TRUE(at.seen);
        EXPECT_FALSE(at.paintedLabels.contains(QStringLiteral("lblWait1")));
        // The run waited for the window at most its limit (and worked on a tiny inventory).
        EXPECT_LT(clock.elapsed(), kWaitWindowPaintLimitMs + 3000);
        EXPECT_EQ(shownWaitWindow(), nullptr);
    }
}

}  // namespace
}  // namespace tulve
