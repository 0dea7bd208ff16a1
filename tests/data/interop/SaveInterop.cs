// Reference side of the save-file interop tests: the .NET binary serializer (Mono) writing and reading
// records shaped like the game's.
//   SaveInterop write OUT      writes the interop sample graph
//   SaveInterop seeds DIR      writes a few small files (fuzzer seeds)
//   SaveInterop read IN        loads a file and prints its canonical dump
//   SaveInterop dump-sample    prints the canonical dump of the sample graph without writing it
//   SaveInterop time N         times N saves and loads of a 250-slime file
//   SaveInterop records OUT    writes a save file of the game's records as the game saves them
//   SaveInterop player OUT     writes a player's file: gifts, a video, the persona and every kept record
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: System.Reflection.AssemblyVersion("0.0.0.0")]

[Serializable]
public class Data_Decoration {
    public string Type = "";
    public string Material = "";
    public string[] Colors = new string[0];
    public int RandomSeed = 0;
    public bool HasPercentAdded = true;
    public float PercentAdded = 1f;
}

[Serializable]
public class Data_Slime {
    public string Name = "";
    public string Material = "";
    public string ColorType = "";
    public string Color = "";
    public string Color_Inner = "";
    public string Color1 = "";
    public string Color2 = "";
    public string Color3 = "";
    public Data_Decoration[] Decorations = new Data_Decoration[0];
}

[Serializable]
public class Data_Common {
    public long lastShown_Interstitial = 0;
    public long lastShown_RatingRequest = 0;
    public bool GameLoadedOnce = false;
    public bool AppWasRated = false;
}

[Serializable]
public class Data_Unlockables {
    public List<string> UnlockedItems = new List<string>();
}

[Serializable]
public class Data_Video {
    public string Shape = "";
    public Data_Slime Slime = new Data_Slime();
    public List<string> Frames = new List<string>();
    public string Speed = "Normal";
    public byte[] ScreenshotData = null;
}

[Serializable]
public class Data_Calendar_Date {
    public int Year;
    public int Month;
    public int Day;
}

[Serializable]
public class Data_Calendar_Day {
    public Data_Calendar_Date Date = new Data_Calendar_Date();
    public int NumCompleted;
    public int NumRequired = 3;
}

[Serializable]
public class Data_Calendar {
    public Data_Calendar_Date startDate = new Data_Calendar_Date();
    public Data_Calendar_Date selectedMonth = new Data_Calendar_Date();
    public Data_Calendar_Date selectedDate = new Data_Calendar_Date();
    public List<Data_Calendar_Day> days = new List<Data_Calendar_Day>();
}

[Serializable]
public class Data_Gift {
    public string Wrap = "";
    public string Ribbon = "";
    public int UniqueID = 0;
    public string Message = "";
    public bool Opened = false;
    public Data_Slime Slime = new Data_Slime();
}

[Serializable]
public class Data_Slimer {
    public int Coins = 0;
    public int Videos_Posted = 0;
    public int Followers_Rewarded = 0;
}

[Serializable]
public class Data_Achievement {
    public bool Completed = false;
}

[Serializable]
public class Data_Timed_Reward {
    public long TimerStartInTicks = 0;
}

public static class SaveInterop {
    // Equal strings are made one object, so that the graph matches an encoder that shares equal strings.
    static string S(string s) { return string.Intern(s); }

    static Data_Decoration Deco(string type, string material, string[] colors, int seed, float percent) {
        var d = new Data_Decoration();
        d.Type = S(type);
        d.Material = S(material);
        d.Colors = colors;
        d.RandomSeed = seed;
        d.PercentAdded = percent;
        return d;
    }

    static Data_Slime Slime(string name, string material, string colorType, string c1, string c2, string c3,
                            Data_Decoration[] decorations) {
        var s = new Data_Slime();
        s.Name = S(name);
        s.Material = S(material);
        s.ColorType = S(colorType);
        s.Color1 = S(c1);
        s.Color2 = S(c2);
        s.Color3 = S(c3);
        s.Decorations = decorations;
        return s;
    }

    static string Repeat(string unit, int count) {
        var sb = new StringBuilder();
        for (int i = 0; i < count; i++) sb.Append(unit);
        return sb.ToString();
    }

    static Dictionary<string, object> Sample() {
        var root = new Dictionary<string, object>();
        root[S("Bool_SoundIsOn")] = true;
        root[S("Int_MaxItems")] = 250;
        root[S("Int_Negative")] = -7;

        var slimes = new object[3];
        slimes[0] = Slime("Glossy Red Stars", "Glossy", "Solid", "Red", "Blue", "Green", new Data_Decoration[] {
            Deco("None", "Matte", new string[] { S("White"), S("Multi") }, 12345, 1f),
            Deco("Stars", "Glitter", new string[] { S("Gold"), S("Silver") }, -99, 0.5f),
        });
        slimes[1] = Slime("Clear Blue", "Clear", "Color Changing", "Blue", "Red", "Yellow", new Data_Decoration[0]);
        var old = Slime("Old", "Color Changing", "", "", "", "", new Data_Decoration[] {
            Deco("Beads", "Pearl", new string[0], 7, 0.25f),
            null,
            Deco("Foam", "Matte", new string[] { S("Pink"), null, S("Multi Color"), S("Percent Added") }, 0, 0.1f),
        });
        old.Color = S("Red");
        old.Color_Inner = S("Purple");
        old.Decorations[2].HasPercentAdded = false;
        slimes[2] = old;
        root[S("Slimes")] = slimes;

        var common = new Data_Common();
        common.lastShown_Interstitial = 638000000000000000L;
        common.lastShown_RatingRequest = -1L;
        common.GameLoadedOnce = true;
        root[S("Common Variables")] = common;

        var unlocked = new Data_Unlockables();
        unlocked.UnlockedItems.Add(S("Glitter"));
        unlocked.UnlockedItems.Add(S("Gold"));
        unlocked.UnlockedItems.Add(S("Pearl"));
        root[S("Unlockables")] = unlocked;

        var video = new Data_Video();
        video.Shape = S("Circle");
        video.Slime = Slime("Video Slime", "Glossy", "Solid", "Red", "Blue", "Green", new Data_Decoration[] {
            Deco("Stars", "Glitter", new string[] { S("Gold") }, 42, 1f) });
        for (int i = 0; i < 5; i++) video.Frames.Add(S(i + ",10,20,1," + (i * 3) + ",4,5,0"));
        video.Speed = S("Fast");
        video.ScreenshotData = new byte[300];
        for (int i = 0; i < video.ScreenshotData.Length; i++) video.ScreenshotData[i] = (byte)(i * 7);
        var videos = new object[] { video, new Data_Video() };
        root[S("Videos")] = videos;

        var cal = new Data_Calendar();
        cal.startDate.Year = 2024; cal.startDate.Month = 2; cal.startDate.Day = 29;
        cal.selectedMonth.Year = 2024; cal.selectedMonth.Month = 3; cal.selectedMonth.Day = 1;
        cal.selectedDate = cal.startDate;  // one object referenced twice
        for (int i = 0; i < 3; i++) {
            var d = new Data_Calendar_Day();
            d.Date.Year = 2024; d.Date.Month = 3; d.Date.Day = i + 1;
            d.NumCompleted = i;
            cal.days.Add(d);
        }
        root[S("Calendar")] = cal;
        root[S("Empty Unlockables")] = new Data_Unlockables();

        var strings = new string[6];
        strings[0] = S("h\u00e9llo w\u00f6rld \u65e5\u672c \U0001F600");
        strings[1] = S(Repeat("x", 200));
        strings[2] = S(Repeat("\u00e9", 9000));
        strings[3] = null;
        strings[4] = S("");
        strings[5] = S("quote \" backslash \\ tab \t newline \n");
        root[S("Strings")] = strings;

        var nulls = new object[1 + 2 + 1 + 300 + 1 + 255];
        nulls[1] = true;
        nulls[4] = 5;
        nulls[305] = S("after the run");
        root[S("Nulls")] = nulls;
        root[S("Nothing")] = null;
        root[S("Long String")] = S(Repeat("abcdefgh", 2100));
        return root;
    }

    // Slimes, the common record and two variables, as the game's save list writes them: a decoration
    // group with markers, one without colours, and an old record that lacks PercentAdded.
    static Dictionary<string, object> Records() {
        var root = new Dictionary<string, object>();
        var first = Slime("Glossy Red Stars", "Glossy", "Color Changing", "Red", "Blue", "Green", new Data_Decoration[] {
            Deco("Stars", "Glitter", new string[] { "Gold", "Silver", "Multi", "Multi Color", "Percent Added" }, -7, 0.5f),
            Deco("None", "Matte", new string[] { "White" }, 2147483647, 1f),
        });
        var old = Slime("Old One", "Color Changing", "", "", "", "", new Data_Decoration[] {
            Deco("Beads", "Pearl", new string[0], 0, 0f) });
        old.Color = "Red";
        old.Color_Inner = "Purple";
        old.Decorations[0].HasPercentAdded = false;
        root["Slimes"] = new object[] { first, old };
        var common = new Data_Common();
        common.lastShown_Interstitial = 638400000000000000L;
        common.lastShown_RatingRequest = 638412345678901234L;
        common.GameLoadedOnce = true;
        root["Common Variables"] = common;
        root["Int_Coins"] = 1250;
        root["Bool_ViewerSpinIsOn"] = false;
        return root;
    }

    // A player's file as the .NET game writes it: a plain slime, two gifts, a video, the persona with 100
    // coins, the unlocked items, the calendar (one date object shared by two fields), the free-gift timer
    // and an achievement (an entry the game has no object for yet).
    static Dictionary<string, object> Player() {
        var root = new Dictionary<string, object>();
        root["Slimes"] = new object[] { Slime("Blue Jelly", "Glossy", "Solid", "Red", "Blue", "Green", new Data_Decoration[0]) };
        var g1 = new Data_Gift();
        g1.Wrap = "Red"; g1.Ribbon = "Gold"; g1.UniqueID = -123456789; g1.Message = "F\u00fcr dich \U0001F600";
        g1.Slime = Slime("Gift Slime", "Clear", "Color Changing", "Blue", "Red", "White", new Data_Decoration[] {
            Deco("Stars", "Glitter", new string[] { "Gold", "Multi", "Multi Color" }, 99, 0.75f) });
        var g2 = new Data_Gift();
        g2.Wrap = "Pink"; g2.Ribbon = "Cyan"; g2.UniqueID = 2147483647; g2.Opened = true;
        g2.Slime = Slime("Starter Gift", "Glossy", "Solid", "White", "White", "White", new Data_Decoration[0]);
        root["Gifts"] = new object[] { g1, g2 };
        var video = new Data_Video();
        video.Shape = "Circle";
        video.Slime = Slime("Video Slime", "Glow", "Solid", "Green", "Blue", "Red", new Data_Decoration[] {
            Deco("Beads", "Glow Paint", new string[] { "Silver" }, -5, 1f) });
        for (int i = 0; i < 4; i++) video.Frames.Add(i + ",1,2,1,0,0,0,0");
        video.Speed = "Fast";
        video.ScreenshotData = new byte[] { 0xff, 0xd8, 0xff, 0xe0, 0, 16 };
        root["Videos"] = new object[] { video };
        var common = new Data_Common();
        common.lastShown_Interstitial = 638400000000000000L;
        common.lastShown_RatingRequest = 638412345678901234L;
        common.GameLoadedOnce = true;
        root["Common Variables"] = common;
        var slimer = new Data_Slimer();
        slimer.Coins = 100; slimer.Videos_Posted = 3; slimer.Followers_Rewarded = 4;
        root["Slimer"] = slimer;
        var unlocked = new Data_Unlockables();
        unlocked.UnlockedItems.Add("Glitter");
        unlocked.UnlockedItems.Add("Solid Color - Cyan");
        root["Unlockables"] = unlocked;
        var cal = new Data_Calendar();
        cal.startDate.Year = 2024; cal.startDate.Month = 2; cal.startDate.Day = 28;
        cal.selectedMonth.Year = 2024; cal.selectedMonth.Month = 3; cal.selectedMonth.Day = 1;
        cal.selectedDate = cal.startDate;
        var day = new Data_Calendar_Day();
        day.Date.Year = 2024; day.Date.Month = 2; day.Date.Day = 28; day.NumCompleted = 2;
        cal.days.Add(day);
        root["Calendar_Data"] = cal;
        var timer = new Data_Timed_Reward();
        timer.TimerStartInTicks = 638411111111111111L;
        root["Timed_Reward_FreeGift"] = timer;
        root["Bool_ViewerSpinIsOn"] = false;
        var achievement = new Data_Achievement();
        achievement.Completed = true;
        root["Achievement_Sell_10"] = achievement;
        return root;
    }

    static string Hex(byte[] bytes) {
        var sb = new StringBuilder();
        foreach (var b in bytes) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static string Quote(string s) {
        var sb = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u" + ((int)c).ToString("x4"));
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }

    // One value per line, nested values indented by two spaces.
    static void Dump(object o, string label, int depth, TextWriter w) {
        string pad = new string(' ', depth * 2);
        if (o == null) { w.WriteLine(pad + label + "null"); return; }
        if (o is bool) { w.WriteLine(pad + label + "bool " + ((bool)o ? "true" : "false")); return; }
        if (o is int) { w.WriteLine(pad + label + "int " + ((int)o).ToString()); return; }
        if (o is long) { w.WriteLine(pad + label + "long " + ((long)o).ToString()); return; }
        if (o is float) {
            w.WriteLine(pad + label + "float " + BitConverter.ToInt32(BitConverter.GetBytes((float)o), 0).ToString("x8"));
            return;
        }
        if (o is string) { w.WriteLine(pad + label + "string " + Quote((string)o)); return; }
        if (o is byte[]) {
            var b = (byte[])o;
            w.WriteLine(pad + label + "bytes " + b.Length + " " + Hex(b));
            return;
        }
        var dict = o as IDictionary;
        if (dict != null) {
            w.WriteLine(pad + label + "map " + dict.Count);
            foreach (DictionaryEntry e in dict) Dump(e.Value, "[" + Quote((string)e.Key) + "] ", depth + 1, w);
            return;
        }
        Type t = o.GetType();
        if (t.IsArray) {
            var a = (Array)o;
            string elem = t.GetElementType() == typeof(object) ? "object" : t.GetElementType().Name;
            w.WriteLine(pad + label + elem + "[] " + a.Length);
            for (int i = 0; i < a.Length; i++) Dump(a.GetValue(i), "", depth + 1, w);
            return;
        }
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
            var l = (IList)o;
            string elem = t.GetGenericArguments()[0] == typeof(string) ? "string" : t.GetGenericArguments()[0].Name;
            w.WriteLine(pad + label + "list<" + elem + "> " + l.Count);
            foreach (var item in l) Dump(item, "", depth + 1, w);
            return;
        }
        w.WriteLine(pad + label + "record " + t.Name);
        foreach (var f in t.GetFields(BindingFlags.Public | BindingFlags.Instance))
            Dump(f.GetValue(o), f.Name + ": ", depth + 1, w);
    }

    static TextWriter Out() {
        var w = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        w.NewLine = "\n";
        return w;
    }

    static void Save(object graph, string path) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, graph);
    }

    static Dictionary<string, object> Bench() {
        var root = new Dictionary<string, object>();
        var slimes = new object[250];
        for (int i = 0; i < slimes.Length; i++) {
            var decos = new Data_Decoration[i % 4];
            for (int g = 0; g < decos.Length; g++)
                decos[g] = Deco("Decoration " + g, "Material " + (i % 7), new string[] { "Color " + (i % 11), "Color " + g },
                                i * 31 + g, 0.25f * (g + 1));
            // Fresh strings per slime, as a game that read its records from text would have.
            slimes[i] = new Data_Slime { Name = "Slime " + i, Material = "Glossy " + (i % 5), ColorType = "Solid" + "",
                                         Color1 = "Red " + i, Color2 = "Blue " + i, Color3 = "Green " + i, Decorations = decos };
        }
        root["Slimes"] = slimes;
        root["Bool_SoundIsOn"] = true;
        root["Int_MaxItems"] = 250;
        return root;
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            Save(Sample(), args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "player") {
            Save(Player(), args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "records") {
            Save(Records(), args[1]);
            return 0;
        }
        if (args.Length == 1 && args[0] == "dump-sample") {
            using (var w = Out()) Dump(Sample(), "", 0, w);
            return 0;
        }
        if (args.Length == 2 && args[0] == "seeds") {
            Directory.CreateDirectory(args[1]);
            Save(new Dictionary<string, object>(), Path.Combine(args[1], "empty_map"));
            var one = new Dictionary<string, object>();
            one["Bool_SoundIsOn"] = false;
            one["Int_MaxItems"] = 250;
            Save(one, Path.Combine(args[1], "primitives"));
            var slime = new Dictionary<string, object>();
            slime["Slimes"] = new object[] { Slime("Glossy Red Stars", "Glossy", "Solid", "Red", "Blue", "Green",
                new Data_Decoration[] { Deco("Stars", "Glitter", new string[] { "Gold", "Multi" }, 3, 0.5f) }), null, null };
            var u = new Data_Unlockables();
            u.UnlockedItems.Add("Gold");
            slime["Unlockables"] = u;
            Save(slime, Path.Combine(args[1], "slime"));
            var cal = new Dictionary<string, object>();
            var c = new Data_Calendar();
            c.days.Add(new Data_Calendar_Day());
            cal["Calendar"] = c;
            var v = new Data_Video();
            v.ScreenshotData = new byte[] { 1, 2, 3 };
            v.Frames.Add("0,0,0,0");
            cal["Videos"] = new object[] { v };
            Save(cal, Path.Combine(args[1], "calendar_video"));
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            object root;
            using (var f = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(f);
            using (var w = Out()) Dump(root, "", 0, w);
            return 0;
        }
        if (args.Length == 2 && args[0] == "time") {
            int n = int.Parse(args[1]);
            var graph = Bench();
            var formatter = new BinaryFormatter();
            byte[] bytes = null;
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < n; i++) {
                var m = new MemoryStream();
                formatter.Serialize(m, graph);
                bytes = m.ToArray();
            }
            double save = sw.Elapsed.TotalMilliseconds / n;
            sw.Restart();
            for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
            double load = sw.Elapsed.TotalMilliseconds / n;
            Console.WriteLine("bytes " + bytes.Length);
            Console.WriteLine("save_ms " + save.ToString("F3"));
            Console.WriteLine("load_ms " + load.ToString("F3"));
            return 0;
        }
        Console.Error.WriteLine("usage: SaveInterop write OUT | seeds DIR | read IN | dump-sample | time N | records OUT");
        return 2;
    }
}
