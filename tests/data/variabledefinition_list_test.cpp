/*
 * Checks how a definition list holds, flattens, announces, picks, saves and loads its entries,
 * using a small database and scene. Entries are handles that can outlast their items, so several
 * tests destroy an item and then look at what the list still reports. Listeners belong to scene
 * objects, and the fixture writes what they hear into one text log, so a single comparison covers
 * which events came and in what order. Copies made by the database are freed when deleted or
 * replaced by a load, while authored items stay alive.
 */
#include "definition_fixture.h"

#include "data/variabledefinition_list.h"
#include "data/variabledefinition_list_listener.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <set>

namespace {

using Type = VariableDefinition_List::EventType;

// The addresses a list holds, alive or not.
std::vector<Definition*> Addresses(const std::vector<DefinitionHandle>& entries) {
    // Uses address() because get() gives null for a destroyed item, which would hide a dead entry
    // that is still in the list.
    std::vector<Definition*> out;
    for (const DefinitionHandle& e : entries)
        out.push_back(e.address());
    return out;
}

const char* type_name(Type t) {
    switch (t) {
    case Type::Add:
        return "Add";
    case Type::Added:
        return "Added";
    case Type::Delete:
        return "Delete";
    case Type::Deleted:
        return "Deleted";
    case Type::ForceReload:
        return "ForceReload";
    }
    return "?";
}

// DataScene is a base class, so its database exists before the list reference below is initialised
// from it.
struct Lists : ::testing::Test, DataScene {
    VariableDefinition_List& list = db.add<VariableDefinition_List>("List_Slimes");
    std::vector<std::string> heard;

    Lists() { list.Name = "Slimes"; }

    // Every event becomes one line such as "L1:Added One", or "L:ForceReload" when no definition
    // comes with it. The name is captured by value because the callback outlives the reference
    // parameter.
    VariableDefinition_List_Listener* listen(VariableDefinition_List* l, const std::string& who) {
        return VariableDefinition_List_Listener::Create(
            scene.create_object(who), l, [this, who](VariableDefinition_List*, Definition* d, Type t) {
                heard.push_back(who + ":" + type_name(t) + (d ? " " + d->Name : ""));
            });
    }
    // The result counts in db.copy_count() and can be freed by the list, unlike the authored items
    // made with item().
    Test_Item* copy_of(Test_Item& t, const std::string& name, int value) {
        auto* c = db.instantiate(t);
        c->Name = name;
        c->Value = value;
        return c;
    }
};

TEST_F(Lists, CountKeepsHiddenEntriesAndDisplayFlattensNestedLists) {
    auto& a = item("A", "A", 1);
    auto& hidden = item("H", "H", 2);
    hidden.Hide = true;
    auto& inner = db.add<VariableDefinition_List>("Inner");
    auto& deep = db.add<VariableDefinition_List>("Deep");
    auto& b = item("B", "B", 3);
    auto& c = item("C", "C", 4);
    deep.definitions = {&c};
    inner.Hide = true; // a hidden nested list is still expanded
    inner.definitions = {&b, &deep};
    // Hidden and null entries both count, so Count() gives 4.
    list.definitions = {&a, &hidden, &inner, nullptr};
    EXPECT_EQ(list.Count(), 4);
    EXPECT_TRUE(list.Contains(&hidden));
    // Contains looks only at the list's own entries, although b does appear in the flattened
    // result below.
    EXPECT_FALSE(list.Contains(&b));
    // Flattening goes depth first in entry order: a, then b from the inner list, then c from the
    // list nested inside that. The hidden item and the null are left out.
    EXPECT_EQ(list.Definitions(), (std::vector<Definition*>{&a, &b, &c}));
    EXPECT_EQ(list.Items(),
              (std::vector<Definition*>{&a, &inner, &b, &c})); // the deep list object is not shown
    // SetDefaults removes the null but keeps the hidden item, so three entries remain.
    list.SetDefaults();
    EXPECT_EQ(list.Count(), 3);

    inner.definitions.push_back(&list); // a cycle ends instead of recursing forever
    const std::vector<Definition*> cyclic = list.Definitions();
    // After a, b and c the walk enters the outer list again, so index 3 is a once more. Only a
    // minimum size is checked, which leaves open how many rounds are made before the cycle is cut.
    ASSERT_GE(cyclic.size(), 4u);
    EXPECT_EQ(cyclic[3], &a);
}

TEST_F(Lists, ChangesNotifyListenersLastRegisteredFirst) {
    listen(&list, "L1");
    listen(&list, "L2");
    auto* one = copy_of(slime, "One", 1);
    list.AddDefinition(one, true);
    list.AddDefinition(one, false); // refused silently for listeners...
    // The capture starts after the first refused add, so it holds only the error of the next one.
    engine::LogCapture log;
    list.AddDefinition(one, true); // ...but with raise still notified
    // The copy's Name is One but the log says SlimeTemplate, so the message does not use the Name
    // field.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"CANNOT ADD DUPLICATE DEFINITION SlimeTemplate"}));
    EXPECT_EQ(list.Count(), 1);
    list.RaiseAdd();
    list.RaiseDelete(one);
    list.ForceReload();
    EXPECT_EQ(heard, (std::vector<std::string>{"L2:Added One", "L1:Added One", "L2:Added One", "L1:Added One",
                                               "L2:Add", "L1:Add", "L2:Delete One", "L1:Delete One",
                                               "L2:ForceReload", "L1:ForceReload"}));
}

TEST_F(Lists, DeleteNotifiesOnlyMembersAndFreesCopiesAfterTheListenersRan) {
    auto* one = copy_of(slime, "One", 1);
    auto* two = copy_of(slime, "Two", 2);
    // Adding with false raises no event, so later checks see only what the deletes cause.
    list.AddDefinitions({one, two}, false);
    std::string seenName;
    bool aliveWhenHeard = false;
    VariableDefinition_List_Listener::Create(scene.create_object("Viewer"), &list,
                                             [&](VariableDefinition_List* l, Definition* d, Type t) {
                                                 if (t != Type::Deleted) return;
                                                 // Checked before d is read: a freed item must fail here
                                                 // in every build, not only under AddressSanitizer.
                                                 aliveWhenHeard = Definition::Exists(d);
                                                 if (aliveWhenHeard)
                                                     seenName = d->Name + " " + std::to_string(l->Count());
                                             });
    listen(&list, "L");
    auto* stranger = copy_of(slime, "Stranger", 3);
    // An item outside the list must be neither announced nor freed. Freeing it would destroy
    // something that its real owner still uses.
    list.Delete(stranger, true);
    list.Delete(nullptr, true);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Definition::Exists(stranger));

    list.Delete(one, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"L:Deleted One"}));
    EXPECT_TRUE(aliveWhenHeard);
    // The 1 is the count seen inside the callback. The order is therefore remove, notify, free:
    // freeing earlier would hand listeners a dead item, and removing later would show them a count
    // of 2.
    EXPECT_EQ(seenName, "One 1"); // alive while heard, already out of the list
    EXPECT_FALSE(Definition::Exists(one));
    // The copies left are two and stranger.
    EXPECT_EQ(db.copy_count(), 2u);

    // Authored assets are removed but never freed.
    list.AddDefinition(&gift, false);
    list.Delete(&gift, true);
    EXPECT_TRUE(Definition::Exists(&gift));
}

TEST_F(Lists, EntriesDestroyedElsewhereAreSkippedAndDropped) {
    auto& other = db.add<VariableDefinition_List>("Selected");
    auto* one = copy_of(slime, "One", 1);
    auto* two = copy_of(slime, "Two", 2);
    list.AddDefinitions({one, two}, false);
    other.AddDefinitions({one, two}, false);
    // This frees the item while the other list still holds a handle to it, and that list is not
    // told.
    list.Delete(one, true);
    // The dead entry still counts until SetDefaults drops it, so Count() can be larger than the
    // number of usable definitions.
    EXPECT_EQ(other.Count(), 2);
    EXPECT_EQ(other.Definitions(), (std::vector<Definition*>{two}));
    other.SetDefaults();
    EXPECT_EQ(Addresses(other.definitions), (std::vector<Definition*>{two}));
}

TEST_F(Lists, AnEntryFreedAndRemadeAtTheSameAddressIsNotTakenForTheNewItem) {
    // Building both objects in the same storage guarantees the same address. With the heap, reuse
    // would depend on the allocator.
    alignas(Test_Item) std::byte storage[sizeof(Test_Item)];
    auto* old = new (storage) Test_Item;
    old->Name = "Old";
    auto& kept = item("Kept", "Kept", 1);
    list.AddDefinitions({old, &kept}, false);
    // The handle is taken while the old item is alive, so it is tied to that object and not just
    // to its address.
    const DefinitionHandle held = old;
    old->~Test_Item();
    auto* stranger = new (storage) Test_Item; // same address, new object
    stranger->Name = "Stranger";
    // Without equal addresses the checks below would pass even for a handle that compares only
    // pointers.
    ASSERT_EQ(static_cast<Definition*>(stranger), held.address());

    EXPECT_FALSE(Definition::Exists(held));
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_TRUE(Definition::Exists(stranger));
    EXPECT_FALSE(list.Contains(stranger));
    EXPECT_EQ(list.Definitions(), (std::vector<Definition*>{&kept}));
    const SaveValue saved = list.SaveData();
    // The dead entry keeps its slot in the saved array as none, so the array has as many elements
    // as the list has entries.
    ASSERT_EQ(saved.as_array()->size(), 2u);
    EXPECT_TRUE(saved.as_array()->at(0).is_none()); // the stranger's record is not saved in its place
    listen(&list, "L");
    // The address matches an entry but the item does not, so nothing is deleted and no event is
    // raised.
    list.Delete(stranger, true);
    EXPECT_TRUE(heard.empty());
    list.SetDefaults();
    EXPECT_EQ(Addresses(list.definitions), (std::vector<Definition*>{&kept}));
    list.AddDefinition(stranger, false); // the new object is an item of its own
    EXPECT_TRUE(list.Contains(stranger));
    // The stranger was not made by the database, so Delete only takes it out of the list. The test
    // then has to end its lifetime by hand, as placement new requires.
    list.Delete(stranger, false);
    stranger->~Test_Item();
}

TEST_F(Lists, SavedArrayLoadsBackAsNewCopiesInOrderWithOneForceReload) {
    for (int i = 1; i <= 3; ++i)
        list.AddDefinition(copy_of(slime, "Slime " + std::to_string(i), i), false);
    const SaveValue saved = list.SaveData();
    ASSERT_NE(saved.as_array(), nullptr);
    ASSERT_EQ(saved.as_array()->size(), 3u);
    EXPECT_EQ(saved.as_array()->at(2).as<Test_Record>()->Value, 3);
    const std::vector<Definition*> before = Addresses(list.definitions);

    auto& loaded = db.add<VariableDefinition_List>("List_Loaded");
    // Gives the target list earlier content, to show that a load replaces entries instead of
    // adding to them.
    auto* stale = copy_of(slime, "Stale", 9);
    loaded.AddDefinition(stale, false);
    listen(&loaded, "L");
    loaded.LoadData(saved);
    // Listeners hear one event for the whole load and not one for each item, so they rebuild once.
    EXPECT_EQ(heard, (std::vector<std::string>{"L:ForceReload"}));
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* d = dynamic_cast<Test_Item*>(loaded.definitions[static_cast<std::size_t>(i)].get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Value, i + 1);
        EXPECT_EQ(d->Name, "Slime " + std::to_string(i + 1));
        EXPECT_NE(d, &slime);
        // Loading must create new items. Reusing the template or the saved copies would make two
        // lists share and later free the same objects.
        EXPECT_NE(d, before[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(Definition::Exists(stale)); // replaced by the load
    // Three saved copies plus three loaded ones make 6. The stale one would have made it 7.
    EXPECT_EQ(db.copy_count(), 6u);
}

TEST_F(Lists, LoadSkipsUnknownRecordsAndRejectsTheWrongType) {
    listen(&list, "L");
    engine::LogCapture log;
    // The unknown record stands in the middle, so the video has to move up to index 1 without
    // leaving a gap.
    list.LoadData(SaveValue::array({test_record("Data_Gift", "G", 1), test_record("Data_Hat", "?", 2),
                                    test_record("Data_Video", "V", 3)}));
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"UNKNOWN DATA TYPE"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.definitions[0]->Name, "G");
    EXPECT_EQ(list.definitions[1]->Name, "V");

    EXPECT_THROW(list.LoadData(SaveValue::boolean(true)), SaveDataTypeError);
    // The type is rejected before the old entries are dropped, so a failed load keeps the two
    // items.
    EXPECT_EQ(list.Count(), 2);

    heard.clear();
    // Absent data counts as an empty list and not as an error: the copies are freed and listeners
    // hear one reload.
    list.LoadData(SaveValue()); // absent data
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"L:ForceReload"}));
    EXPECT_EQ(db.copy_count(), 0u);

    list.AddDefinition(copy_of(slime, "S", 1), false);
    heard.clear();
    // A reset has the same visible result as loading absent data.
    list.ResetData();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"L:ForceReload"}));
    EXPECT_EQ(db.copy_count(), 0u);
}

TEST_F(Lists, ListenersLiveAsLongAsTheirObjectAndDuplicatesHearTwice) {
    auto* l = listen(&list, "Twice");
    engine::LogCapture log;
    // The second registration is logged but still accepted, so one event reaches this listener
    // twice.
    list.RegisterListener(l);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"TOO MANY LISTENERS Twice"}));
    list.ForceReload();
    EXPECT_EQ(heard.size(), 2u);
    l->scene_object().destroy();
    // The frame has to run before the check, so that the scene can carry out the destruction. It
    // must remove both registrations, or the list would keep calling a dead listener.
    scene.run_frame(0.016f);
    EXPECT_TRUE(list.list_Listeners.empty());
    list.ForceReload();
    EXPECT_EQ(heard.size(), 2u);

    log.clear();
    // Creating a listener without a list logs an error instead of failing on the null.
    VariableDefinition_List_Listener::Create(scene.create_object("Orphan"), nullptr, {});
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"MISSING SOMETHING Orphan"}));
}

TEST_F(Lists, ListenersMayChangeTheListWhileNotified) {
    auto* one = copy_of(slime, "One", 1);
    auto* two = copy_of(slime, "Two", 2);
    listen(&list, "First");
    VariableDefinition_List_Listener::Create(scene.create_object("Chain"), &list,
                                             [&](VariableDefinition_List* l, Definition* d, Type t) {
                                                 // The test for one stops the chain: the nested event
                                                 // for two reaches this callback as well and must not
                                                 // add again.
                                                 if (t == Type::Added && d == one)
                                                     l->AddDefinition(two, true);
                                             });
    list.AddDefinition(one, true);
    // Chain was registered last, so it hears One first and adds Two inside that call. The nested
    // event reaches First before the outer one does, so Two is heard before One although the list
    // order is one, two.
    EXPECT_EQ(heard, (std::vector<std::string>{"First:Added Two", "First:Added One"}));
    EXPECT_EQ(Addresses(list.definitions), (std::vector<Definition*>{one, two}));
}

TEST_F(Lists, RandomChoices) {
    EXPECT_EQ(list.RandomItem(), nullptr);
    EXPECT_TRUE(list.RandomItems().empty());
    auto& only = item("Only", "Only", 1);
    list.AddDefinition(&only, false);
    // With a single entry the range from 1 to Count() - 1 is empty, so this case needs its own
    // answer: the entry itself.
    EXPECT_EQ(list.RandomItem(), &only);
    EXPECT_EQ(list.RandomItems(), (std::vector<Definition*>{&only}));

    std::vector<Definition*> all{&only};
    for (int i = 2; i <= 6; ++i) {
        all.push_back(&item("I" + std::to_string(i), "I", i));
        list.AddDefinition(all.back(), false);
    }
    std::set<std::size_t> sizes;
    for (int seed = 1; seed <= 200; ++seed) {
        // Seeding in each round makes the picks repeatable, so the check on the sizes below cannot
        // fail by chance.
        engine::Random::init_state(seed);
        const std::vector<Definition*> picked = list.RandomItems();
        sizes.insert(picked.size());
        ASSERT_GE(picked.size(), 1u);
        ASSERT_LE(picked.size(), 5u); // k in [1, Count() - 1]
        // Distinct entries, in list order.
        for (std::size_t k = 1; k < picked.size(); ++k)
            ASSERT_LT(std::find(all.begin(), all.end(), picked[k - 1]),
                      std::find(all.begin(), all.end(), picked[k]));
        ASSERT_NE(picked.front(), nullptr);
    }
    // With six entries k runs from 1 to 5, and over 200 seeds each of these sizes must turn up,
    // including both ends.
    EXPECT_EQ(sizes.size(), 5u);

    // A hidden entry counts for k but cannot be chosen: a slot may stay empty.
    all.back()->Hide = true;
    engine::Random::init_state(3);
    // An empty slot is null, which also differs from the hidden item, so the check accepts it.
    for (Definition* d : list.RandomItems())
        EXPECT_NE(d, all.back());
}

TEST_F(Lists, NameLookupFallsBackToTheFirstItem) {
    // An empty list has no first item to fall back to, so the lookup gives null and callers have
    // to handle that.
    EXPECT_EQ(list.Definition_Named("Glossy"), nullptr);
    auto& matte = item("Matte", "Matte", 1);
    auto& glossy = item("Glossy", "Glossy", 2);
    auto& hidden = item("Secret", "Secret", 3);
    hidden.Hide = true;
    list.AddDefinitions({&hidden, &matte, &glossy}, false);
    EXPECT_EQ(list.Definition_Named("Glossy"), &glossy);
    // The hidden item is first in the list, yet the fallback gives matte, so hidden entries are
    // passed over when the first item is chosen.
    EXPECT_EQ(list.Definition_Named("Gone"), &matte);
    EXPECT_EQ(list.Definition_Named(""), &matte);
}

} // namespace
