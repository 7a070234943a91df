// The .NET side of the save-file interop tests. Built as the assembly "Core"
// so that the class records it writes carry exactly the library name the game
// files carry, and run under mono by the interop tests.
//
//   write-current OUT            a save with awkward values (see WriteCurrent)
//   write-comparer OUT KIND      the same save, its dictionary made with another comparer:
//                                ordinal-ignore-case, culture-ignore-case or custom (KeyComparer)
//   write-pairs IN.txt OUT [KIND] a save from a text description (see ReadPairs), its
//                                dictionary made with the comparer KIND (as for write-comparer)
//   read-current IN              prints the save as text (see PrintSave)
//   write-legacy OUT CITIES      a legacy graph with the given number of cities
//   local-ticks UNIX_SECONDS     prints the local ticks and stored kind bits of that instant
//   bench IN ROUNDS              prints the nanoseconds of one in-memory write and read of IN
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("0.0.0.0")]

public class PersistData
{
    [Serializable]
    public class newSaveData
    {
        public Dictionary<string, double> dic = new Dictionary<string, double>();
        public DateTime TimeStamp;
    }
}

[Serializable] public class PlayerModel {
    public int Level { get; set; }
    public float CurrentProgress { get; set; }
    public double CurrentLevelTarget { get; set; }
    public bool IsTutorialCompleted { get; set; }
    public float GlobalProfitMultiplier { get; set; }
    public float GlobalSpeedMultiplier { get; set; }
    public double BaseLevelReward { get; set; }
    public float LevelRewardMultiplier { get; set; }
}
[Serializable] public class GameSettingModel {
    public bool Music { get; set; }
    public bool SoundFx { get; set; }
    public bool Notifications { get; set; }
    public bool HapticFeedBack { get; set; }
}
[Serializable] public class BoostModel {
    public float ProfitBoostDuration { get; set; }
    public int ProfitBoostCounter { get; set; }
    public float SpeedBoostDuration { get; set; }
    public int SpeedBoostCounter { get; set; }
    public float FreeRewardTimer { get; set; }
    public int FreeRewardProgress { get; set; }
    public int ProfitBoostMultiplier { get { return ProfitBoostDuration > 0 ? 2 : 1; } }
}
[Serializable] public class BusParameters {
    public double TicketBaseCost { get; set; }
    public double TicketBaseProfit { get; set; }
    public double TicketCostIncrease { get; set; }
    public double TicketProfitIncrease { get; set; }
    public double SpeedBaseCost { get; set; }
    public float SpeedBaseVal { get; set; }
    public double SpeedCostIncrease { get; set; }
    public double SpeedValIncrease { get; set; }
    public double CapacityBaseCost { get; set; }
    public int CapacityBaseVal { get; set; }
    public double CapacityCostIncrease { get; set; }
}
[Serializable] public class StationParameters {
    public int StationCapacityBaseVal { get; set; }
    public double StationCapacityBaseCost { get; set; }
    public double StationCapacityCostIncrease { get; set; }
    public int QueueCapacityBaseVal { get; set; }
    public double QueueCapacityBaseCost { get; set; }
    public double QueueCapacityCostIncrease { get; set; }
}
[Serializable] public class PeopleParameters {
    public float DensityBaseVal { get; set; }
    public double DensityBaseCost { get; set; }
    public double DensityCostIncrease { get; set; }
    public double DensityValIncrease { get; set; }
    public float SpeedBaseVal { get; set; }
    public double SpeedBaseCost { get; set; }
    public double SpeedCostIncrease { get; set; }
    public double SpeedValIncrease { get; set; }
}
[Serializable] public class BuildingModel {
    public string Name { get; set; }
    public double Cost { get; set; }
    public bool IsUnlocked { get; set; }
}
[Serializable] public class BusModel {
    public BusParameters Parameters { get; set; }
    public int TicketLevel { get; set; }
    public int SpeedLevel { get; set; }
    public int CapacityLevel { get; set; }
    public double TicketNextCost { get { return Parameters.TicketBaseCost * TicketLevel; } }
}
[Serializable] public class StationModel {
    public StationParameters Parameters { get; set; }
    public int StationBuildingType { get; set; }
    public double[] StationBuildingTypeCosts { get; set; }
    public int CurrentPeopleCountInStation { get; set; }
    public int CurrentPeopleWaitingInLine { get; set; }
    public int StationCapacityLevel { get; set; }
    public int QueueCapacityLevel { get; set; }
}
[Serializable] public class PeopleModel {
    public PeopleParameters Parameters { get; set; }
    public int DensityLevel { get; set; }
    public int SpeedLevel { get; set; }
}
[Serializable] public class CityModel {
    public int Id { get; set; }
    public string Name { get; set; }
    public bool IsUnlocked { get; set; }
    public double UnlockCost { get; set; }
    public BusModel Bus { get; set; }
    public PeopleModel People { get; set; }
    public StationModel Station { get; set; }
    public BuildingModel GasTank1 { get; set; }
    public BuildingModel GasTank2 { get; set; }
    public BuildingModel Bank { get; set; }
}
[Serializable] public class GameDataModel {
    public string WorldName { get; set; }
    public int ActiveCityIndex { get; set; }
    public PlayerModel Player { get; set; }
    public double CurrentBalance { get; set; }
    public DateTime TimeStamp { get; set; }
    public GameSettingModel GameSettings { get; set; }
    public List<CityModel> Cities { get; set; }
    public BoostModel Boosts { get; set; }
}

// A comparer of the writer's own, with a field of every kind of value the
// serializer stores, so that reading past it proves the whole format.
public enum KeyFolding { None, Upper = 5 }

[Serializable] public class KeyComparerOptions { public bool Trim; public string Culture = "tr-TR"; }

[Serializable] public class KeyComparer : IEqualityComparer<string>
{
    public bool IgnoreCase = true;
    public byte ByteField = 200;
    public sbyte SByteField = -100;
    public char CharField = '\u00e9';
    public char WideCharField = '\u6771';
    public short Int16Field = -30000;
    public ushort UInt16Field = 60000;
    public int Int32Field = -7;
    public uint UInt32Field = 4000000000;
    public long Int64Field = -1L << 40;
    public ulong UInt64Field = ulong.MaxValue;
    public float SingleField = 1.5f;
    public double DoubleField = -2.25;
    public decimal DecimalField = 79228162514264337593543950335m;
    public TimeSpan TimeSpanField = TimeSpan.FromMinutes(90);
    public DateTime DateTimeField = new DateTime(2020, 2, 29, 12, 0, 0, DateTimeKind.Utc);
    public KeyFolding Folding = KeyFolding.Upper;
    public string Name = "keys \u00e0 la carte";
    public string Missing = null;
    public object BoxedInt = 42;
    public object BoxedText = "boxed";
    public string[] Aliases = { "Music", null, null, "SFX" };
    public object[] Mixed = { 1, "two", null, 3.0, new KeyComparerOptions() };
    public int[] Numbers = { 1, 2, 3 };
    public KeyComparerOptions Options = new KeyComparerOptions { Trim = true };
    public KeyComparerOptions SameOptions;

    public KeyComparer() { SameOptions = Options; }
    public bool Equals(string a, string b) { return string.Equals(a, b, StringComparison.OrdinalIgnoreCase); }
    public int GetHashCode(string s) { return StringComparer.OrdinalIgnoreCase.GetHashCode(s); }
}

public static class Program
{
    static readonly string[] CityKeys = {
        "CityUnlocked", "CityStationType", "CityStationCapacityLevel", "CityStationCapacityMultiplier",
        "CityStationAttractionLevel", "CityStationAttractionMultiplier", "CityBusTicketLevel",
        "CityBusTicketMultiplier", "CityBusSpeedLevel", "CityBusCapacityLevel",
        "CityBuildingGasTank1Unlocked", "CityBuildingGasTank2Unlocked", "CityBuildingBankUnlocked",
        "CityBuildingFoodStallUnlocked", "CityBuildingBillboardUnlocked", "CityBuildingTreesUnlocked",
        "CityBuildingDecorationsUnlocked", "StationMultiplierTicket", "StationMultiplierCapacity" };

    static void Serialize(string path, object graph)
    {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, graph);
    }

    // The values a long-played game produces: widened floats, a huge balance,
    // an old quest index, and no gem balance (files from before gems existed).
    static void WriteCurrent(string path, IEqualityComparer<string> comparer = null)
    {
        var s = new PersistData.newSaveData();
        if (comparer != null) s.dic = new Dictionary<string, double>(comparer);
        var d = s.dic;
        d.Add("Music", 1.0); d.Add("SFX", 0.0); d.Add("Haptic", 1.0);
        d.Add("IsTutorialCompleted", 1.0); d.Add("PlayerLevel", 37.0);
        d.Add("PlayerProgress", (double)0.35f); d.Add("ActiveCity", 2.0);
        d.Add("ProfitBoostDuration", (double)3599.5f); d.Add("ProfitBoostCount", 12.0);
        d.Add("SpeedBoostDuration", 0.0); d.Add("SpeedBoostCount", 3.0);
        d.Add("CurrentBalance", 2e27);
        for (int c = 0; c < 9; c++) {
            foreach (var k in CityKeys) {
                double v = c < 3 ? 1.0 : 0.0;
                if (k == "CityBusTicketMultiplier") v = (double)1.3f;
                if (k == "StationMultiplierCapacity") v = (double)1.05f;
                if (k == "CityStationAttractionMultiplier") v = (double)(1.1f * 1.1f);
                if (k.EndsWith("Level")) v = 7 + c * 31;
                d.Add(k + c.ToString(CultureInfo.InvariantCulture) + "1", v);
            }
        }
        d.Add("ActiveQuestIndex", 4.0);
        s.TimeStamp = new DateTime(2026, 7, 14, 21, 30, 15, 123, DateTimeKind.Local).AddTicks(4567);
        Serialize(path, s);
    }

    static double ParseBits(string hex)
    {
        return BitConverter.Int64BitsToDouble(long.Parse(hex, NumberStyles.HexNumber, CultureInfo.InvariantCulture));
    }

    // Text form shared with the C++ tests: first line "TimeStamp TICKS KIND",
    // then one "KEY<TAB>BITS" line a pair, BITS the double's 64 bits in hex.
    static PersistData.newSaveData ReadPairs(string path, IEqualityComparer<string> comparer = null)
    {
        var s = new PersistData.newSaveData();
        if (comparer != null) s.dic = new Dictionary<string, double>(comparer);
        var lines = File.ReadAllLines(path);
        var head = lines[0].Split(' ');
        long ticks = long.Parse(head[1], CultureInfo.InvariantCulture);
        var kind = (DateTimeKind)int.Parse(head[2], CultureInfo.InvariantCulture);
        s.TimeStamp = new DateTime(ticks, kind);
        for (int i = 1; i < lines.Length; i++) {
            if (lines[i].Length == 0) continue;
            int tab = lines[i].LastIndexOf('\t');
            s.dic.Add(lines[i].Substring(0, tab), ParseBits(lines[i].Substring(tab + 1)));
        }
        return s;
    }

    static void PrintSave(string path)
    {
        PersistData.newSaveData s;
        using (var f = File.OpenRead(path)) s = (PersistData.newSaveData)new BinaryFormatter().Deserialize(f);
        var o = Console.Out;
        o.Write("TimeStamp " + s.TimeStamp.Ticks.ToString(CultureInfo.InvariantCulture) + " " + ((int)s.TimeStamp.Kind).ToString(CultureInfo.InvariantCulture) + "\n");
        foreach (var kv in s.dic)
            o.Write(kv.Key + "\t" + BitConverter.DoubleToInt64Bits(kv.Value).ToString("x16", CultureInfo.InvariantCulture) + "\n");
    }

    static BuildingModel Building(string name, double cost, bool built)
    {
        return new BuildingModel { Name = name, Cost = cost, IsUnlocked = built };
    }

    static CityModel LegacyCity(int i)
    {
        return new CityModel {
            Id = i, Name = "City " + i, IsUnlocked = i == 0 || i == 2, UnlockCost = 1e6 * (i + 1),
            Bus = new BusModel {
                Parameters = new BusParameters { TicketBaseCost = 10, TicketBaseProfit = 1.5, TicketCostIncrease = 1.07,
                    TicketProfitIncrease = 1.05, SpeedBaseCost = 20, SpeedBaseVal = 1.3f, SpeedCostIncrease = 1.1,
                    SpeedValIncrease = 1.02, CapacityBaseCost = 30, CapacityBaseVal = 4, CapacityCostIncrease = 1.2 },
                TicketLevel = 10 + i, SpeedLevel = 20 + i, CapacityLevel = 30 + i },
            People = new PeopleModel {
                Parameters = new PeopleParameters { DensityBaseVal = 12.5f, DensityBaseCost = 5, DensityCostIncrease = 1.1,
                    DensityValIncrease = 1.01, SpeedBaseVal = 3f, SpeedBaseCost = 7, SpeedCostIncrease = 1.3, SpeedValIncrease = 1.04 },
                DensityLevel = 40 + i, SpeedLevel = 50 + i },
            Station = new StationModel {
                Parameters = new StationParameters { StationCapacityBaseVal = 10, StationCapacityBaseCost = 15,
                    StationCapacityCostIncrease = 1.15, QueueCapacityBaseVal = 5, QueueCapacityBaseCost = 25, QueueCapacityCostIncrease = 1.25 },
                StationBuildingType = i == 1 ? 0 : 3 - i % 3, StationBuildingTypeCosts = new double[] { 1e3, 1e4, 1e5, 1e6, 1e7 },
                CurrentPeopleCountInStation = 60 + i, CurrentPeopleWaitingInLine = 70 + i,
                StationCapacityLevel = 80 + i, QueueCapacityLevel = 90 + i },
            GasTank1 = Building("GasTank1", 100, i == 0), GasTank2 = Building("GasTank2", 200, i == 2),
            Bank = Building("Bank", 300, true),
        };
    }

    static void WriteLegacy(string path, int cities)
    {
        var g = new GameDataModel {
            WorldName = "Default", ActiveCityIndex = cities > 2 ? 2 : 0,
            Player = new PlayerModel { Level = 17, CurrentProgress = 0.35f, CurrentLevelTarget = 200, IsTutorialCompleted = true,
                GlobalProfitMultiplier = 1, GlobalSpeedMultiplier = 1, BaseLevelReward = 200, LevelRewardMultiplier = 2.2f },
            CurrentBalance = 123456789.25,
            TimeStamp = new DateTime(2025, 3, 30, 2, 30, 0, DateTimeKind.Local),
            GameSettings = new GameSettingModel { Music = false, SoundFx = true, Notifications = false, HapticFeedBack = true },
            Cities = new List<CityModel>(),
            Boosts = new BoostModel { ProfitBoostDuration = 1234.5f, ProfitBoostCounter = 3, SpeedBoostDuration = 99f,
                SpeedBoostCounter = 4, FreeRewardTimer = 777f, FreeRewardProgress = 2 },
        };
        for (int i = 0; i < cities; i++) g.Cities.Add(LegacyCity(i));
        Serialize(path, g);
    }

    static void Bench(string path, int rounds)
    {
        PersistData.newSaveData s;
        var f = new BinaryFormatter();
        using (var file = File.OpenRead(path)) s = (PersistData.newSaveData)f.Deserialize(file);
        var buffer = new MemoryStream();
        for (int warm = 0; warm < rounds / 10 + 1; warm++) { buffer.SetLength(0); f.Serialize(buffer, s); buffer.Position = 0; f.Deserialize(buffer); }
        var watch = System.Diagnostics.Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++) {
            buffer.SetLength(0);
            f.Serialize(buffer, s);
            buffer.Position = 0;
            s = (PersistData.newSaveData)f.Deserialize(buffer);
        }
        watch.Stop();
        double ns = watch.Elapsed.TotalMilliseconds * 1e6 / rounds;
        Console.Out.Write(ns.ToString("F0", CultureInfo.InvariantCulture) + "\n");
    }

    static IEqualityComparer<string> Comparer(string kind)
    {
        if (kind == "ordinal-ignore-case") return StringComparer.OrdinalIgnoreCase;
        if (kind == "culture-ignore-case") return StringComparer.InvariantCultureIgnoreCase;
        if (kind == "custom") return new KeyComparer();
        Console.Error.WriteLine("unknown comparer " + kind);
        return null;
    }

    public static int Main(string[] args)
    {
        if (args.Length >= 2 && args[0] == "write-current") { WriteCurrent(args[1]); return 0; }
        if (args.Length >= 3 && args[0] == "write-comparer") {
            var comparer = Comparer(args[2]);
            if (comparer == null) return 64;
            WriteCurrent(args[1], comparer);
            return 0;
        }
        if (args.Length >= 4 && args[0] == "write-pairs") {
            var comparer = Comparer(args[3]);
            if (comparer == null) return 64;
            Serialize(args[2], ReadPairs(args[1], comparer));
            return 0;
        }
        if (args.Length >= 3 && args[0] == "write-pairs") { Serialize(args[2], ReadPairs(args[1])); return 0; }
        if (args.Length >= 2 && args[0] == "read-current") { PrintSave(args[1]); return 0; }
        if (args.Length >= 3 && args[0] == "write-legacy") {
            WriteLegacy(args[1], int.Parse(args[2], CultureInfo.InvariantCulture)); return 0;
        }
        if (args.Length >= 3 && args[0] == "bench") {
            Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture)); return 0;
        }
        if (args.Length >= 2 && args[0] == "local-ticks") {
            var utc = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc).AddSeconds(long.Parse(args[1], CultureInfo.InvariantCulture));
            var local = utc.ToLocalTime();
            // The kind bits as the serializer stores them: 3 marks the first
            // occurrence of a wall-clock time the zone has twice.
            var buffer = new MemoryStream();
            new BinaryFormatter().Serialize(buffer, local);
            var bytes = buffer.ToArray();
            ulong raw = BitConverter.ToUInt64(bytes, bytes.Length - 9);
            Console.Out.Write(local.Ticks.ToString(CultureInfo.InvariantCulture) + " " + (raw >> 62).ToString(CultureInfo.InvariantCulture) + "\n");
            return 0;
        }
        Console.Error.WriteLine("usage: write-current OUT | write-comparer OUT KIND | write-pairs IN OUT [KIND] | read-current IN | write-legacy OUT CITIES | local-ticks SECONDS | bench IN ROUNDS");
        return 64;
    }
}
