#pragma once

#include "platform/forms/kind_adapter.h"

class QKeyEvent;

namespace tulve::forms {

// The kinds the user types into: text and masked boxes, and combo boxes whose text is free.
// Typing goes through the model's KeyPress and typing rules; the caret and selection are
// kept in step both ways; a locked box reads and selects but takes no typing, and Tab
// passes over it.
class TextFieldAdapter : public KindAdapter {
public:
    void push(FormView& v, Bound& b, Prop p) const override;
    void connect(FormView& v, Bound& b) const override;
    bool focusIn(FormView& v, Bound& b, QObject* obj, QEvent* e) const override;
    bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const override;
    void setBackColor(QWidget& w, QPalette& pal, Color back) const override;

protected:
    static void pushText(FormView& v, Bound& b);
    static void pushSelection(FormView& v, Bound& b);
    static void pushLocked(Bound& b);
    static void selectionFromWidget(FormView& v, Bound& b);
    static bool textKey(FormView& v, Bound& b, QKeyEvent* e);
};

}  // namespace tulve::forms
