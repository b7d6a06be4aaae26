#pragma once

#include "core/equipment_module.h"
#include "core/session.h"

namespace tulve {

class MainWindow;

// The survey panel fraSurvey of frmMain: the findings of one survey month, first those of the
// survey itself, then one summary line per structure with findings that month. Nothing on it
// is edited or saved. The procedures work on the main window's form.

// Adds the panel's labels and findings list to frmMain; tabSurvey and cmdSURVEY_EditQCComment
// must exist already.
void BuildSurveyPanel(forms::Form& f);

// Hides and disables Edit Data: a survey is never edited.
void InitializeSurveyFrame(Session& s);
void LoadSurveyFrame(Session& s);
void LockSurveyFrame(Session& s);
void UnlockSurveyFrame(Session& s);
// Fills lvwSURVEY_QCResults for the survey of CurrentLocation.
void LoadSurveyQCResults(Session& s);
// The survey QC: the structure QC of every structure whose month is active (STATUS Null or
// "A"), each on its stored values. Writes nothing of its own; a survey is never inactive.
QcOutcome QCSurvey(Session& s, const QcTarget& at);

class SurveyPanel : public Frame {
public:
    explicit SurveyPanel(Session& s) : s_(s) {}
    void Initialize() override { InitializeSurveyFrame(s_); }
    void Load() override { LoadSurveyFrame(s_); }
    void Lock() override { LockSurveyFrame(s_); }
    void Unlock() override { UnlockSurveyFrame(s_); }
    bool Save() override { return true; }   // nothing of the survey is typed in

private:
    Session& s_;
};

// Builds the panel on the main window, registers it there for level Survey and puts the
// survey QC into the QC run.
void InstallSurveyPanel(MainWindow& w, Session& s);

}  // namespace tulve
