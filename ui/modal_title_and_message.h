#pragma once
// The title and message of a window, stacked by a layout group; an empty text hides its label.
#include "engine/scene/component.h"

#include <string>

namespace engine {
class VerticalLayoutGroup;
}
namespace engine {
class UILabel;
}

class Modal_TitleAndMessage : public engine::Component {
public:
    std::string title, message;
    engine::UILabel* textTitle = nullptr;
    engine::UILabel* textMessage = nullptr;
    engine::VerticalLayoutGroup* verticalLayoutGroup = nullptr;

    void Setup(const std::string& theTitle, const std::string& theMessage);
    static void SetText(engine::UILabel* label, const std::string& text);

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
