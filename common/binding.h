#pragma once
// The object that a set of free calls acts on, bound by its owner for the binding's lifetime.
//
// Interfaces of free calls (the screen, the desktop services, the sheets) keep their state in
// an object made by whoever opens the window or the session; the owner binds it with a
// Binding, and the calls find it through bound(). One object of a kind is bound at a time: a
// second binding while one is alive, or a call with none, is a fault of the program and
// throws std::logic_error naming what was missing (T::kBoundName, "the screen" ...).

#include <stdexcept>
#include <string>

namespace common {

template <class T>
class Binding {
public:
    explicit Binding(T& object) {
        if (slot_) throw std::logic_error(std::string(T::kBoundName) + " is bound already: one binding at a time");
        slot_ = &object;
    }
    ~Binding() { slot_ = nullptr; }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    static T& bound() {
        if (!slot_)
            throw std::logic_error(std::string(T::kBoundName) + " is used with none bound (its owner binds one)");
        return *slot_;
    }
    static bool any() { return slot_ != nullptr; }

private:
    // The one mutable static of a bound kind: which object is bound now, never its state.
    inline static T* slot_ = nullptr;
};

}  // namespace common
