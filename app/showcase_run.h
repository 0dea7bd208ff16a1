#pragma once
// `plumbix --showcase`: the engine showcase in a window (mouse and keyboard) or headless on the
// offscreen renderer, driven by the scripted player. Returns the process status.
struct AppOptions;

int run_showcase(const AppOptions& options);
