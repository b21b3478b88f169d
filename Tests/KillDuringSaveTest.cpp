// The real game, killed with SIGKILL at random moments while it saves preferences or the
// checkpoint of a match in play. For the preferences, the next start must load the last saved
// state or one saved before it in the same run, never a damaged or an empty file, and never one
// older than what was stored when the run began.
//
// Each run opens the settings and, step by step, picks a flag (a save) and flips vibration (a
// save). Trials start from a fresh folder, from what the last trial left (a file and its backup),
// without the backup, or with a damaged file in place. SKYSALVO_KILL_TRIALS sets the number of
// trials (scripts/kill-during-save runs 1,000).
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSteps = 10;     // flag choices in one run, each followed by a vibration flip
constexpr int kFirstStep = 20; // frame of the first step; the settings open at frame 10
constexpr int kFramesPerStep = 12;
const std::string kGarbage = "{\"level_index\": 3, \"nickn";

struct State {
    std::string flag;
    int vibration = 1;
    bool operator==(const State&) const = default;
};

std::string Tap(int frame, int x, int y) {
    return fmt::format("{} down {} {}\n{} up {} {}\n", frame, x, y, frame + 1, x, y);
}

// Screen pixels of the 720 x 1280 headless screen, from the bottom-left.
std::string Script() {
    std::string s = Tap(10, 642, 1204); // the gear on the start screen
    for (int k = 0; k < kSteps; ++k) {
        int frame = kFirstStep + kFramesPerStep * k;
        s += Tap(frame, 540, 770); // the flag button opens the chooser
        s += Tap(frame + 4, 2 * (57 + 59 * (k % 5)), 2 * (640 - (143 + 41 * (k / 5)))); // flag k, saved
        s += Tap(frame + 8, 570, 600);                                                  // vibration, saved
    }
    return s;
}

class KillDuringSave : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        std::string pattern = (fs::temp_directory_path() / "skysalvo-kill-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::ofstream(root / "steps.input") << Script();
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts the game on `data` for `frames` frames; kills it after `killAfter` when given.
    void Run(const fs::path& data, int frames, std::optional<std::chrono::microseconds> killAfter = {}) {
        const int status = Spawn({"--headless", "--seed", "1", "--frames", std::to_string(frames), "--input",
                                  (root / "steps.input").string(), "--data-dir", data.string()},
                                 "/dev/null", killAfter);
        if (!killAfter) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
    }
    // Runs the game with `args`, its output into `out`; kills it after `killAfter` when given.
    static int Spawn(std::vector<std::string> args, const fs::path& out,
                     std::optional<std::chrono::microseconds> killAfter) {
        args.insert(args.begin(), SKYSALVO_EXE);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&io);
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // What the next start loads, read by the store on a copy of the folder (a damaged file would
    // be moved aside); `complaints` gets the log lines about damage.
    State Load(const fs::path& data, std::vector<std::string>* complaints = nullptr) {
        const fs::path copy = root / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        if (fs::exists(data)) fs::copy(data, copy, fs::copy_options::recursive);
        runtime.log.ClearCaptured();
        Engine::PreferenceStore store;
        store.Open(copy / "preferences.json");
        for (const std::string& line : runtime.log.Captured())
            if (complaints && (line.find("damaged") != std::string::npos || line.find("cannot") != std::string::npos))
                complaints->push_back(line);
        return {store.GetString("flag_name"), store.GetInt("vibration", 1)};
    }

    Engine::Runtime runtime;
    fs::path root;
};

TEST_F(KillDuringSave, NextStartLoadsTheLastSavedStateOrOneBefore) {
    const char* asked = std::getenv("SKYSALVO_KILL_TRIALS");
    const int trials = asked ? std::atoi(asked) : 30;
    const int frames = kFirstStep + kFramesPerStep * kSteps + 5;

    // The flag each step picks, from runs cut right after each choice.
    std::vector<std::string> flags;
    for (int k = 0; k < kSteps; ++k) {
        fs::path data = root / fmt::format("calibrate{}", k);
        Run(data, kFirstStep + kFramesPerStep * k + 6);
        flags.push_back(Load(data).flag);
        ASSERT_FALSE(flags.back().empty()) << "step " << k << " saved no flag";
        for (int j = 0; j < k; ++j) ASSERT_NE(flags[j], flags.back()) << "the steps must pick different flags";
    }
    // How long a whole run takes, and its start-up alone (reading assets and preferences).
    auto timed = [&](int runFrames) {
        const auto begin = std::chrono::steady_clock::now();
        Run(root / "timing", runFrames);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count();
    };
    const long whole = timed(frames), startUp = std::min(timed(0), whole);

    std::mt19937 random(12345);
    const fs::path data = root / "data";
    int advanced = 0, trial = 0;
    // A loaded machine may slow the killed runs past the timing above, so that kills miss the
    // saves: more trials are drawn then, up to four times as many, until enough kills land.
    for (; trial < trials || (advanced < trials / 4 && trial < 4 * trials); ++trial) {
        const int start = trial % 5;
        if (start == 1) fs::remove_all(data);
        fs::create_directories(data);
        if (start == 2) fs::remove(data / "preferences.json.bak");
        if (start >= 3) std::ofstream(data / "preferences.json", std::ios::trunc) << kGarbage;
        if (start == 4) fs::remove(data / "preferences.json.bak");
        const State before = Load(data);
        // Every state the run passes through, in order.
        std::vector<State> states{before};
        for (int k = 0; k < kSteps; ++k) {
            states.push_back({flags[k], states.back().vibration});
            states.push_back({flags[k], 1 - states.back().vibration});
        }

        // One kill in five anywhere in the run, start-up included; the others while it saves.
        const long from = trial % 5 == 0 ? 0 : startUp;
        Run(data, frames, std::chrono::microseconds(std::uniform_int_distribution<long>(from, whole)(random)));

        std::vector<std::string> complaints;
        const State after = Load(data, &complaints);
        SCOPED_TRACE(
            fmt::format("trial {} (start {}): flag \"{}\", vibration {}", trial, start, after.flag, after.vibration));
        // Damage is allowed only where the run was killed before it read the damaged file.
        std::ifstream main(data / "preferences.json", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(main)), std::istreambuf_iterator<char>());
        if (text != kGarbage) {
            EXPECT_TRUE(complaints.empty()) << complaints.front();
        }
        auto at = std::find(states.begin(), states.end(), after);
        ASSERT_NE(at, states.end()) << "a state the run never saved";
        if (at != states.begin()) ++advanced;
    }
    if (asked)
        std::printf("%d trials: %d killed after at least one save landed, none lost or damaged\n", trial, advanced);
    // Saves land: most kills come after some of them.
    EXPECT_GE(advanced, trials / 4) << advanced << " of " << trial << " trials got past their first save";
}

// The real game, a bot's match, killed with SIGKILL at random moments after its start: the next
// start continues a checkpoint that run saved (at the start of one of its battle or build
// phases) or, killed before its first one or after the match ended, starts as usual; it never
// sets a damaged checkpoint aside. The runs are the same match every time (one seed), so a run
// played to its end says which checkpoints there are.
TEST_F(KillDuringSave, NextStartContinuesACheckpointTheRunSavedOrStartsClean) {
    const char* asked = std::getenv("SKYSALVO_KILL_TRIALS");
    const int trials = asked ? std::atoi(asked) : 6;
    auto match = [&](const fs::path& data, const fs::path& out, std::optional<std::chrono::microseconds> killAfter) {
        Spawn({"--headless", "--bot", "smart", "--seed", "3", "--matches", "1", "--data-dir", data.string()}, out,
              killAfter);
    };
    const fs::path data = root / "checkpoint", out = root / "out.log";
    const auto begin = std::chrono::steady_clock::now();
    match(data, out, {});
    const long whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count();
    std::vector<std::string> saved; // "Build of round 3 (frame 1234)", in order
    for (const std::string& line : Lines(out))
        if (line.rfind("Checkpoint: saved at ", 0) == 0) saved.push_back(line.substr(21));
    ASSERT_GE(saved.size(), 4u) << "the match is too short to be cut anywhere";
    ASSERT_FALSE(fs::exists(data / "checkpoint.json")) << "the finished match left its checkpoint";

    std::mt19937 random(54321);
    int continued = 0, trial = 0;
    // As above: under load the killed runs may be cut before their first save; more are drawn.
    for (; trial < trials || (continued < trials / 3 && trial < 4 * trials); ++trial) {
        fs::remove_all(data);
        match(data, out, std::chrono::microseconds(std::uniform_int_distribution<long>(whole / 10, whole)(random)));
        // The next start: the bot taps CONTINUE when the start screen offers it.
        Spawn({"--headless", "--bot", "smart", "--seed", "4", "--frames", "60", "--data-dir", data.string()}, out, {});
        std::string resumed;
        for (const std::string& line : Lines(out)) {
            SCOPED_TRACE(fmt::format("trial {}", trial));
            EXPECT_EQ(line.find("set aside"), std::string::npos) << line;
            if (line.rfind("Checkpoint: continued at ", 0) == 0) resumed = line.substr(25);
        }
        if (resumed.empty()) continue;
        ++continued;
        EXPECT_NE(std::find(saved.begin(), saved.end(), resumed), saved.end())
            << "trial " << trial << " continued at " << resumed << ", which the run never saved";
    }
    if (asked)
        std::printf("%d trials: %d continued a saved checkpoint, the others started clean; none damaged\n", trial,
                    continued);
    EXPECT_GE(continued, trials / 3) << continued << " of " << trial << " trials continued";
}

} // namespace
