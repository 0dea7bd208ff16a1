#pragma once
// A collection of many slimes to try the collection with: records made from the starter slimes,
// each with its own colours, colour type and material taken in turn from the catalogues, loaded into
// the player's list through its saved form (as a save file's would be).
#include <string>

class Global_Properties;
class SaveValue;

class Demo_Slimes {
public:
    // count records in the saved form of the Slimes list; an empty array without starter slimes.
    static SaveValue Records(const Global_Properties& global, int count);
    // Replaces the player's slimes with count made ones. False (the list untouched) when the registry
    // lacks the lists, with the reason in error.
    static bool Install(Global_Properties& global, int count, std::string& error);
};
