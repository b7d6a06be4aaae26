#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tulve {

// What was last found for a name, kept by the place of the name's text in memory. Most names a
// program asks for again are the very same strings (literals, tables of its own), so they are
// found here without hashing their text. The name kept holds its text alive, so the same place
// and length mean the same text; a slot holds the last name that fell on it.
template <typename Value, std::size_t Slots>
class RecentByName {
public:
    // What was kept for this very string, or nullptr.
    const Value* find(const QString& name) const {
        const Slot& s = slots_[slotOf(name)];
        return s.kept && s.name.constData() == name.constData() && s.name.size() == name.size() ? &s.value
                                                                                                : nullptr;
    }
    void keep(const QString& name, Value value) { slots_[slotOf(name)] = {name, std::move(value), true}; }

private:
    struct Slot {
        QString name;
        Value value{};
        bool kept = false;
    };
    static std::size_t slotOf(const QString& name) {
        return (reinterpret_cast<std::uintptr_t>(name.constData()) >> 4) % Slots;
    }
    std::array<Slot, Slots> slots_{};
};

}  // namespace tulve
