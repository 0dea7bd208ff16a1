/*
 * Holds the pieces of a screen header and switches them from a Screen_Content. The three pointers
 * may stay null, and the matching call then does nothing. Both per-frame updates are declined, so
 * the header changes when these methods are called.
 */
#pragma once
// A screen's header: title, back and next buttons.
#include "engine/scene/component.h"

#include <string>

namespace engine {
class SceneObject;
}
class Screen_Content;
class Screen_Content_Manager;
namespace engine {
class UILabel;
}

class Navigation_Buttons : public engine::Component {
public:
    engine::SceneObject* backButton = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::UILabel* title = nullptr;

    void SetTitle(const std::string& text);
    void ShowBackButton(const Screen_Content& content, const Screen_Content_Manager* manager);
    void ShowNextButton(const Screen_Content& content);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
