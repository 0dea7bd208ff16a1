#pragma once
// Render layers of the interface: the canvas's own, and the layer of item pictures shown in
// windows ("Modal"), drawn by the interface camera above the canvas quads behind them.
class UI_Layers {
public:
    static constexpr int UI = 5;
    static constexpr int Modal = 6;
    // The layer called name, or -1.
    static int NameToLayer(const char* name);
};
