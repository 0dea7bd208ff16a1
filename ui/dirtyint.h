#pragma once
// Remembers one value and tells whether a new one differs from it.
struct DirtyInt {
    int value = 0;
    // Whether newValue differs from the remembered value; newValue is remembered either way.
    bool IsDirty(int newValue) {
        const bool dirty = newValue != value;
        value = newValue;
        return dirty;
    }
};
