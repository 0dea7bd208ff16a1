#pragma once
// Templates of screens, windows and buttons are built in code; authored contents name them. A
// registration makes a set of templates findable by name for as long as it lives.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
}

class UI_Templates {
public:
    class Registration {
    public:
        explicit Registration(std::vector<const engine::Prefab*> templates);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::vector<const engine::Prefab*> templates_;
    };
    // The most recently registered template of that name, or null.
    static const engine::Prefab* Find(std::string_view name);

private:
    static inline std::vector<const engine::Prefab*> registered_;
};
