#pragma once

#include "platform/forms/form.h"

#include <QObject>
#include <QTimer>

#include <exception>

namespace tulve {

struct Session;

// The about box frmAbout, also the splash window at start-up: hides itself after four
// seconds, or at once on a click or a key on the window; OK unloads it.
// The name of the program's emblem among the pictures the window layer draws.
inline const QString kEmblemPicture = QStringLiteral("Emblem");

class AboutBox : public QObject {
    Q_OBJECT
public:
    explicit AboutBox(Session& s);
    forms::Form& form() { return form_; }
    bool timerActive() const { return timer_.isActive(); }

    void Form_Load();
    void tmrAbout_Timer();
    void Form_Click();
    void Form_KeyPress();
    void cmdOK_Click();

private:
    Session& s_;
    forms::Form form_;
    QTimer timer_;
};

// Raised when a help file cannot be found or opened.
struct HelpFileMissing : std::exception {
    const char* what() const noexcept override { return "help file not found"; }
};

// The layout of the program's small wait windows: titled "TULVE", a first line naming the
// work under way ("Performing QC") and a second one, "Please Wait...".
void LayOutWaitWindow(forms::Form& form, const QString& firstLine);

// How long a wait window's showing may wait for the display to put it on the screen.
inline constexpr int kWaitWindowPaintLimitMs = 500;

// Shows a wait window modeless and lets events run until it is on the screen and painted
// (within kWaitWindowPaintLimitMs): the work that follows lets no event run, so the window
// shows its texts only if it is painted before the work starts.
void ShowWaitWindow(forms::WindowHost& host, forms::Form& form);

// The help viewer frmHelp: shows one rich-text help file at a time; Close only hides it.
class HelpWindow {
public:
    explicit HelpWindow(Session& s);
    forms::Form& form() { return form_; }
    // Loads the file into the viewer and shows it modeless. Raises HelpFileMissing when the
    // file cannot be read.
    void showFile(const QString& path);
    void cmdClose_Click();
    const QString& shownFile() const { return file_; }

private:
    Session& s_;
    forms::Form form_;
    QString file_;
    bool placed_ = false;
};

}  // namespace tulve
