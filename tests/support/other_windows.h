#pragma once

// Windows that are none of the program's forms and take the focus from them: a message box as
// the program shows one on screen, and another program's window. Tests use them to see what
// the focus going to such a window and coming back does.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace tulve::test {

// Shows the text in a message box over the active window and answers OK as soon as the box
// is the active window (or after five seconds, when it never becomes active). Returns whether
// the box took the focus. As a window manager does, the window that was active before gets
// the focus back a moment after the box has closed, once the code that showed it has gone on.
inline bool AnswerMessageBoxOnScreen(const QString& text, const QString& title = QStringLiteral("TULVE-2017")) {
    QPointer<QWidget> before = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, before);
    bool tookTheFocus = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (QApplication::activeWindow() == &box && box.isVisible()) {
            tookTheFocus = true;
            poll.stop();
            box.button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    QTimer::singleShot(5000, &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
    if (before)
        QTimer::singleShot(0, before, [before] { before->activateWindow(); });
    return tookTheFocus;
}

// Another program's window takes the focus from the window, which the user then makes active
// again. Returns whether both took the focus.
inline bool AnotherProgramTakesTheFocusFrom(QWidget& window) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(300, 200);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace tulve::test
