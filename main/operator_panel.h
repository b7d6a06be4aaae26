#pragma once

#include "core/equipment_module.h"
#include "core/record_binding.h"
#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

class MainWindow;

// The operator panel: the registered operator (the one row of CO_COMPANY) in the frame
// fraUserInfo of the main window, on the tab strip tabUSER. Its procedures work on the
// controls of frmMain and on the current row of rsCompany.

// Adds the panel's labels and fields to frmMain (tabUSER must exist).
void BuildUserPanel(forms::Form& frmMain);

// Finds the operator row of CurrentLocation's user ID in rsCompany. False when none matches
// or after an error (which it shows).
bool MoveToUserRecord(Session& s);
void InitializeUserFrame(Session& s, forms::Form& frmMain);

// The fields are the table OperatorFields. A stored phone or fax number that its masked box
// cannot show (written by another program, or before the masks) leaves the box's empty mask;
// as long as the user leaves it so, saving keeps the stored number (`values` remembers it).
void LoadUserFrame(Session& s, forms::Form& frmMain, RecordValues& values);
void LockUserFrame(forms::Form& frmMain);
void UnlockUserFrame(forms::Form& frmMain);
// Writes the fields to the current row of rsCompany; true when stored. A failure is shown and
// the answer is false.
bool SaveUserFrame(Session& s, forms::Form& frmMain, const RecordValues& values);
// The required fields, in order; the first one missing is named in a message (exclamation,
// AppTitle), gets the focus, and the answer is false. False also
// after an unexpected error.
bool ValidateUserFrame(Session& s, forms::Form& frmMain);

// The panel protocol for level User.
class OperatorPanel : public Frame {
public:
    OperatorPanel(Session& s, forms::Form& frmMain) : s_(s), f_(frmMain) {}
    void Initialize() override { InitializeUserFrame(s_, f_); }
    void Load() override { LoadUserFrame(s_, f_, values_); }
    void Lock() override { LockUserFrame(f_); }
    void Unlock() override { UnlockUserFrame(f_); }
    bool Save() override { return SaveUserFrame(s_, f_, values_); }

private:
    Session& s_;
    forms::Form& f_;
    RecordValues values_;
};

// Builds the panel on the main window and registers it there for level User.
void InstallUserPanel(MainWindow& w, Session& s);

}  // namespace tulve
