#pragma once

namespace tulve::ui {

// Shows the user that a long piece of work runs (a wait window, a busy pointer). The work
// calls begin() once before it starts and end() once when it is over; a ProgressScope does
// both.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
};

// Begins the progress display at once and ends it when the scope is left, unless end() was
// called before (for instance to take the display down before a message).
class ProgressScope {
public:
    explicit ProgressScope(Progress& p) : p_(&p) { p.begin(); }
    ~ProgressScope() { end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void end() {
        if (p_)
            p_->end();
        p_ = nullptr;
    }

private:
    Progress* p_;
};

// The busy mouse pointer, only where there is a screen (a program without one, such as a
// test or the benchmark, shows nothing).
class BusyPointer : public Progress {
public:
    void begin() override;
    void end() override;

private:
    bool on_ = false;
};

}  // namespace tulve::ui
