/*
 * Checks the text form of a touch frame, the bounded list that collects frames and the file that
 * stores them. Points go through SaveFrame into comma-separated integers and come back through
 * LoadFrame, which reports damage by its result and in the log. The list table runs AddItem first
 * and then asks IsFull about the outcome. The file test covers Format and Parse in memory before
 * Write and Read on disk, and ends with paths that cannot be read.
 */
#include "engine/core/log.h"
#include "input/fixed_or_looping_list.h"
#include "input/my_input_frame.h"
#include "input/recording_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace {

// Gives the fields that the text leaves out, such as the screen position and the phase, values
// other than their defaults, so the decoding checks can tell a dropped field from a restored one.
MyInputPoint Point(int fingerId, glm::ivec2 current, glm::ivec2 last) {
    MyInputPoint p(fingerId);
    p.W.C = current;
    p.W.L = last;
    p.S.C = {640, 480}; // not recorded
    p.touchPhase = engine::TouchPhase::Moved;
    p.isInitialized = true;
    return p;
}

TEST(MyInputFrame, EncodesFourIntegersPerPointInListOrder) {
    MyInputFrame frame;
    EXPECT_EQ(frame.SaveFrame({}), "");
    EXPECT_EQ(frame.SaveFrame({Point(7, {1234, -500}, {1200, -500})}), "1234,-500,1200,-500");
    // Platform identifiers are not kept: two fingers decode as 0 and 1, in the recorded order.
    const std::string two = frame.SaveFrame({Point(12, {1, 2}, {3, 4}), Point(3, {-5, 6}, {7, INT_MIN})});
    EXPECT_EQ(two, "1,2,3,4,-5,6,7,-2147483648");
    // Two points make 2 × 4 = 8 integers. The same frame object saved one point just before, so
    // leftovers from that save would make it 12.
    EXPECT_EQ(frame.Vectors.size(), 8u);
    const std::vector<MyInputPoint> back = frame.LoadFrame(two);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].fingerID, 0);
    EXPECT_EQ(back[1].fingerID, 1);
    EXPECT_EQ(back[1].W.C, glm::ivec2(-5, 6));
    EXPECT_EQ(back[1].W.L, glm::ivec2(7, INT_MIN));
    for (const MyInputPoint& p : back) {
        EXPECT_EQ(p.S.C, glm::ivec2(0));
        EXPECT_EQ(p.S.L, glm::ivec2(0));
        EXPECT_FALSE(p.isInitialized);
        EXPECT_EQ(p.touchPhase, engine::TouchPhase::Began);
    }
    // Decoded points have new finger numbers and no screen position, yet encode to the same text,
    // so neither affects what is recorded.
    EXPECT_EQ(frame.SaveFrame(back), two);
}

TEST(MyInputFrame, DecodesCompleteGroupsAndRefusesDamagedTexts) {
    struct Case {
        const char* text;
        int points;
        bool damaged;
    };
    const Case cases[] = {
        {"", 0, false},
        {"1,2,3", 0, false},       // three integers or fewer: none
        {"1,2,3,4,5", 1, false},   // the fifth is ignored
        {"1,2,3,4,5,6,7", 1, false},
        {"-1,-2,-3,-4,5,6,7,8", 2, false},
        {"2147483647,0,0,0", 1, false},
        {"1,2,x,4", 0, true},
        {"1,,3,4", 0, true},
        {"1,2,3,4,", 0, true},     // trailing separator
        {",1,2,3,4", 0, true},
        {" 1,2,3,4", 0, true},
        {"1.5,2,3,4", 0, true},
        {"2147483648,0,0,0", 0, true}, // beyond 32 bits
        {"1,2,3,4\r", 0, true},
        {"1,2,3,4,5,6,7,8,-9,10,0,0012", 3, false},
        {"1,2,3,4,5,6,7,8,-2147483648,0,0,0", 3, false},
        {"1,2,3,4,5,6,7,8,2147483648,0,0,0", 0, true}, // damage past the kept points counts too
        {"1,2,3,4,5,6,7,8,-,0,0,0", 0, true},
        {"1,2,3,4,5,6,7,8,+9,0,0,0", 0, true},
        {"1,2,3,4,5,6,7,8,9,10,11,12,", 0, true},
        {"1,2,3,4,5,6,7,8,9,10,11,1 2", 0, true},
        {"1,2,3,4,5,6,7,8,9,10,11,0000000000012", 3, false},
    };
    // However many points are kept, the same texts are damaged.
    for (int keep : {std::numeric_limits<int>::max(), 2, 1, 0}) {
        MyInputFrame frame;
        frame.MaxPoints = keep;
        for (const Case& c : cases) {
            // A fresh capture for each case keeps a message logged by an earlier text from
            // satisfying this one.
            engine::LogCapture log;
            std::vector<MyInputPoint> out(3); // stale content must go
            EXPECT_EQ(frame.LoadFrame(c.text, out), !c.damaged) << c.text << " keeping " << keep;
            // Twelve good integers with a limit of 2 give min(3, 2) = 2 points and still count as
            // undamaged. A damaged text expects 0, so good groups ahead of the damage are
            // discarded as well.
            EXPECT_EQ(static_cast<int>(out.size()), std::min(c.points, keep)) << c.text << " keeping " << keep;
            EXPECT_EQ(log.contains("DAMAGED INPUT FRAME"), c.damaged) << c.text << " keeping " << keep;
        }
    }
    MyInputFrame frame;
    const std::vector<MyInputPoint> five = frame.LoadFrame("10,20,30,40,50");
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].W.C, glm::ivec2(10, 20));
    EXPECT_EQ(five[0].W.L, glm::ivec2(30, 40));
}

TEST(FixedOrLoopingList, BoundsTheList) {
    using T = FixedOrLoopingList::Type;
    struct Case {
        std::vector<int> before;
        T type;
        int max;
        std::vector<int> after;
        bool full;
    };
    // An overlong list loses its tail before the type matters: 1 to 5 with a maximum of 3 becomes
    // 1, 2, 3, then looping drops the 1 and appends 9, giving 2, 3, 9 and not 4, 5, 9.
    const Case cases[] = {
        {{1, 2}, T::Fixed, 3, {1, 2, 9}, true},
        {{1, 2, 3}, T::Fixed, 3, {1, 2, 3}, true},       // full: refused
        {{1, 2, 3, 4, 5}, T::Fixed, 3, {1, 2, 3}, true}, // trimmed to max, then refused
        {{1, 2, 3}, T::Looping, 3, {2, 3, 9}, false},    // oldest dropped, never full
        {{1, 2, 3, 4, 5}, T::Looping, 3, {2, 3, 9}, false},
        {{1, 2}, T::Looping, 0, {}, false},
        {{1, 2}, T::Fixed, 0, {}, true},
        {{1, 2}, T::Fixed, -4, {}, false},
        {{1}, static_cast<T>(7), 3, {1}, false},          // unknown type: nothing added
    };
    for (const Case& c : cases) {
        std::vector<int> items = c.before;
        FixedOrLoopingList::AddItem(items, 9, c.type, c.max);
        EXPECT_EQ(items, c.after) << static_cast<int>(c.type) << " " << c.max;
        // Fullness is judged after the addition: 1, 2 with a maximum of 3 is full because 9 took
        // the third place.
        EXPECT_EQ(FixedOrLoopingList::IsFull(items, c.type, c.max), c.full) << static_cast<int>(c.type) << " " << c.max;
    }
}

TEST(RecordingFile, FramesRoundTripThroughAFileAndDamageSurvivesReading) {
    const std::vector<std::string> frames = {"1,2,3,4", "", "5,6,7,8,9,10,11,12", ""};
    // Empty frames in the middle and at the end must survive, since each stands for a frame
    // without touches and losing one would shift the later frames.
    EXPECT_EQ(RecordingFile::Parse(RecordingFile::Format(frames)), frames);
    EXPECT_TRUE(RecordingFile::Parse("").empty());
    // Both line endings are accepted and the last line needs none. The incomplete group 7,8 passes
    // through unchanged, because judging the integers is left to LoadFrame.
    EXPECT_EQ(RecordingFile::Parse("1,2,3,4\r\n\r\n7,8"), (std::vector<std::string>{"1,2,3,4", "", "7,8"}));

    const auto path = std::filesystem::temp_directory_path() / "plumbix_recording_file_test.txt";
    std::string error;
    ASSERT_TRUE(RecordingFile::Write(path, frames, error)) << error;
    std::vector<std::string> read;
    ASSERT_TRUE(RecordingFile::Read(path, read, error)) << error;
    EXPECT_EQ(read, frames);
    std::filesystem::remove(path);
    for (const auto& unreadable : {path, path.parent_path()}) { // missing, and a folder
        // Clearing the text stops the first path's message from passing the check for the second.
        error.clear();
        EXPECT_FALSE(RecordingFile::Read(unreadable, read, error)) << unreadable;
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
        EXPECT_EQ(read, frames); // untouched on failure
    }
}

} // namespace
