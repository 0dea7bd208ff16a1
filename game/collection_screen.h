#pragma once
// The collection tab's parts, built before the screens: the cell templates of small slimes and
// jars (the catalogue's slime and jar templates), the grid list templates every viewer element of a
// screen instantiates, the collection's bar ("CollectionBar": the count against the storage limit,
// the column and jar switches, delete all), the cell state between bare slimes and jars, and the
// managers behind them (viewers following their lists, columns, jars, the current slime, the delete
// windows, the selected-slime window).
#include <memory>

namespace engine {
class AssetDatabase;
class FontLibrary;
class Prefab;
class Scene;
class SoundPlayer;
} // namespace engine
class Global_Properties;
class Viewer_Templates;

class Collection_Screen {
public:
    Collection_Screen(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                      engine::FontLibrary* fonts, engine::SoundPlayer* sounds);
    ~Collection_Screen();

    // The grid list template of the screens' viewer elements.
    const engine::Prefab& GridList() const;

private:
    struct Bar;
    // Owned by the scene (cells and screens point at them).
    Viewer_Templates* viewerTemplates_ = nullptr;
    Bar* bar_ = nullptr;
};
