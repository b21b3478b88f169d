/*
 * Keeps a running record of the match in memory: the state before the scene loaded, then each
 * frame's input. A phase change only marks a save as due, and LateFrame writes the whole record as
 * JSON once that frame is complete. At construction a file found on disk is checked and offered;
 * accepting it leads through Continue to Replay, which restores the start state, loads the scene
 * and feeds the frames back. The recording hooks stay active meanwhile, so a continued match can
 * be saved again from its first frame. While the runtime is replaying, phase changes and Discard
 * are ignored.
 */
#include "App/MatchJournal.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Persistence/AtomicFile.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/AnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/MatchResume.h"
#include "Game/Levels/LevelRepository.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace App {

namespace fs = std::filesystem;
using nlohmann::json;
using Phase = Game::GameProcessStateEnum;

namespace {
// A checkpoint bigger than this is no checkpoint of ours (an hour of play is a few megabytes).
constexpr std::uintmax_t maxCheckpointBytes = 64u << 20;

// Leading zeros keep the text at 16 digits, the one length FromHex takes: 255 becomes
// 00000000000000ff. As text, the value also keeps all 64 bits in tools that read JSON numbers as
// doubles.
std::string Hex(uint64_t v) { return fmt::format("{:016x}", v); }
uint64_t FromHex(const json& j) {
    const std::string s = j.get<std::string>();
    // Tested before stoull, which would itself accept leading spaces, a sign or "0x" and stop
    // quietly at the first bad character. Sixteen digits cannot overflow 64 bits.
    if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::runtime_error("a random stream is not 16 hex digits");
    return std::stoull(s, nullptr, 16);
}
json Words(const std::array<uint64_t, 4>& w) { return {Hex(w[0]), Hex(w[1]), Hex(w[2]), Hex(w[3])}; }
std::array<uint64_t, 4> Words(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a random stream is not four words");
    return {FromHex(j[0]), FromHex(j[1]), FromHex(j[2]), FromHex(j[3])};
}
// The letters must stay in step with TypeOf, which reads them back. Whatever is neither Down nor
// Up is written as a move.
char TypeLetter(Engine::PointerEvent::Type t) {
    return t == Engine::PointerEvent::Type::Down ? 'd' : t == Engine::PointerEvent::Type::Up ? 'u' : 'm';
}
Engine::PointerEvent::Type TypeOf(const std::string& s) {
    if (s == "d") return Engine::PointerEvent::Type::Down;
    if (s == "u") return Engine::PointerEvent::Type::Up;
    if (s == "m") return Engine::PointerEvent::Type::Move;
    throw std::runtime_error("an event of unknown kind \"" + s + "\"");
}
double Finite(const json& j, const char* what) {
    const double v = j.get<double>();
    if (!std::isfinite(v)) throw std::runtime_error(fmt::format("{} is not a finite number", what));
    return v;
}
} // namespace

MatchJournal::MatchJournal(Engine::Runtime& runtime, std::optional<fs::path> dataDirectory, bool keep)
    : _runtime(runtime), _keep(keep) {
    // With no directory `_file` stays empty, which makes BeforeSceneLoad return before it turns
    // recording on, and phase changes are not listened to.
    if (!dataDirectory) return;
    _file = *dataDirectory / fileName;
    // Must come before Load, which compares the file's fingerprint with this one.
    _fingerprint = AssetsFingerprint();
    _connections.push_back(Game::EventRepository::GameProcessStateChanged().Add([this](Phase p) { OnPhase(int(p)); }));
    _offered = Load();
    if (_offered) Game::MatchResume::Current().Offer([this] { Continue(); }, [this] { Discard(); });
}

MatchJournal::~MatchJournal() = default;

// Assets decide what the same input makes of a match: another set would play another one.
std::string MatchJournal::AssetsFingerprint() {
    const fs::path root = _runtime.Global<Engine::AssetLibrary>().Root();
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory walks come in no fixed order and the hash depends on order, so without the sort
    // the same assets could give different fingerprints.
    std::sort(files.begin(), files.end());
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    auto add = [&](std::string_view bytes) {
        // The byte is unsigned so that 0x80 enters as 128; a signed char would be widened to a
        // negative number and flip the high bits too. The product wraps at 64 bits, which FNV
        // relies on.
        for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    };
    // Every path comes from walking the root, so the relative one needs no look at the disk.
    std::string bytes;
    for (const fs::path& f : files) {
        // The path counts as well as the content, so renaming a file changes the fingerprint. It
        // is relative and uses forward slashes, so moving the whole asset folder does not.
        add(f.lexically_relative(root).generic_string());
        std::ifstream in(f, std::ios::binary | std::ios::ate);
        // The stream was opened at its end, so tellg gives the size. A file that cannot be opened
        // adds its path and no content.
        bytes.resize(in ? size_t(in.tellg()) : 0);
        in.seekg(0);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        // Cuts the buffer to what was really read, so bytes left from the previous file are not
        // hashed after a short read.
        bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
        add(bytes);
    }
    return Hex(hash);
}

void MatchJournal::BeforeSceneLoad() {
    if (!_file) return;
    _frames.clear();
    _round = 0;
    _due = false;
    _recording = true;
    if (_replayingStart) return; // the start is the checkpoint's, set by Replay
    // Taken before the scene loads, so that random draws made while loading are repeated when
    // Replay restores this state and loads again.
    _start = Start{Game::LevelRepository::GetIndex(), Game::EnemySearcher::Index(), Engine::Random::Save(),
                   _runtime.SaveClocks()};
}

void MatchJournal::BeforeInput() {
    if (!_recording) return;
    const Engine::Screen& s = _runtime.screen;
    // Copies the queues before the frame consumes them. A system that queues input in its own
    // BeforeInput must run ahead of this one, or its events are not in the record. A frame's
    // position in `_frames` is the frame number that Write stores.
    _frames.push_back({_runtime.FrameDuration(),
                       _runtime.input.Queued(),
                       _runtime.input.QueuedKeys(),
                       {s.windowWidth, s.windowHeight}});
}

void MatchJournal::OnPhase(int value) {
    const auto phase = Phase(value);
    // A replay goes through the old phases again. Without this return it would count their rounds,
    // write checkpoints halfway and decline the offer; Replay sets the round and phase itself at
    // the end.
    if (_runtime.Replaying()) return;
    switch (phase) {
    case Phase::WaitOpponent: Game::MatchResume::Current().Decline(); break; // a new match instead
    case Phase::Battle:
    case Phase::Build:
        // Adds one for Battle and nothing for Build: from 0, the phases Battle, Build, Battle give
        // rounds 1, 1, 2.
        _round += phase == Phase::Battle;
        _phase = Game::ToString(phase);
        _due = _recording;
        break;
    case Phase::Win:
    case Phase::Lose:
        // Stops the collecting of frames as well; recording starts again at the next scene load.
        _recording = false;
        _due = false;
        Remove();
        break;
    default: break;
    }
}

// At the end of the frame that changed the phase: its input is in, so a replay ends right there.
void MatchJournal::LateFrame() {
    // The exchange clears the mark as it reads it, so each mark leads to one attempt. Two phase
    // changes within a frame give a single save, with the later phase.
    if (!std::exchange(_due, false) || !_start) return;
    Save();
}

void MatchJournal::Save() {
    if (!_keep) return;
    std::string error;
    // The whole record is written each time, not just the frames since the last save. A failure is
    // logged and play goes on; the next attempt comes with the next change to Battle or Build.
    if (!Engine::AtomicFile::Replace(*_file, Write({_fingerprint, *_start, _phase, _round, _frames}), false, error)) {
        Engine::Log::Format("<color=yellow>Checkpoint: cannot write {}: {}</color>", _file->string(), error);
        return;
    }
    Engine::Log::Format("Checkpoint: saved at {} of round {} (frame {})", _phase, _round, _runtime.time.frameCount);
}

void MatchJournal::Remove() {
    if (!_keep) return;
    std::error_code ec;
    // fs::remove returns false when there was no file, so the message appears only when one was
    // deleted.
    if (_file && fs::remove(*_file, ec)) Engine::Log::Write("Checkpoint: removed (the match is over)");
}

void MatchJournal::Discard() {
    // Keeps the file on disk through the replay that was started from it.
    if (_runtime.Replaying()) return;
    _offered.reset();
    std::error_code ec;
    if (_keep && _file && fs::remove(*_file, ec)) Engine::Log::Write("Checkpoint: discarded (a new match is started)");
}

// Returns the checkpoint only if it can be replayed here. A missing file is the ordinary case and
// passes without a message; any exception below ends in the file being moved out of the way, so a
// bad checkpoint cannot stop the launch.
std::optional<MatchJournal::Checkpoint> MatchJournal::Load() {
    std::error_code ec;
    const auto status = fs::status(*_file, ec);
    if (!fs::exists(status)) return std::nullopt;
    std::string why;
    try {
        if (!fs::is_regular_file(status)) throw std::runtime_error("it is not a regular file");
        // The size is tested before the content is read into memory. If the size cannot be found
        // out, file_size returns the largest possible value, so that case is refused here too.
        if (fs::file_size(*_file, ec) > maxCheckpointBytes) throw std::runtime_error("it is far too large");
        std::ifstream in(*_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in && !in.eof()) throw std::runtime_error("it cannot be read");
        Checkpoint c = Read(text.str());
        if (c.assets != _fingerprint) throw std::runtime_error("it was played with other assets");
        // Replay restores the difficulty, the random streams and the clocks but does not set the
        // level, so the file must match the level already stored.
        if (c.start.level != Game::LevelRepository::GetIndex())
            throw std::runtime_error(fmt::format("it is for level index {}, the stored level is {}", c.start.level,
                                                 Game::LevelRepository::GetIndex()));
        Engine::Log::Format("Checkpoint: a match left at {} of round {} can be continued", c.phase, c.round);
        return c;
    } catch (const std::exception& e) {
        why = e.what();
    }
    const fs::path aside = Engine::AtomicFile::AsidePath(*_file);
    fs::rename(*_file, aside, ec);
    Engine::Log::Format("<color=yellow>Checkpoint: {} set aside as {} ({}); the game starts as usual</color>",
                        _file->string(), ec ? std::string("(could not be moved)") : aside.filename().string(), why);
    // If the file could not be renamed it is deleted, so that the next launch does not run into it
    // again.
    if (ec) fs::remove(*_file, ec);
    return std::nullopt;
}

void MatchJournal::Continue() {
    if (!_offered) return;
    // Moved out and reset at once, so a second call finds no offer and does nothing.
    Checkpoint checkpoint = std::move(*_offered);
    _offered.reset();
    // Replay loads the scene and runs whole frames itself, so it is put off until no frame is in
    // progress. The checkpoint travels inside the lambda because `_offered` is already empty by
    // then.
    _runtime.RunBeforeNextFrame([this, checkpoint = std::move(checkpoint)] { Replay(checkpoint); });
}

// Unseen and unheard: no drawing, no sound, no vibration (Vibration holds back), no analytics (the first run reported
// the match's start already), and none of the live input.
void MatchJournal::Replay(const Checkpoint& c) {
    Engine::Log::Format("Checkpoint: continuing the match at {} of round {} ({} frames)", c.phase, c.round,
                        c.frames.size());
    // These shared pointers keep the real services alive while others stand in their place, and
    // are put back after the loop.
    auto analytics = _runtime.SharedService<Engine::AnalyticsService>();
    auto audio = _runtime.SharedService<Engine::AudioMixer>();
    const Engine::Screen screen = _runtime.screen;
    _runtime.SetService<Engine::AnalyticsService>(std::make_shared<Engine::RecordingAnalyticsService>());
    _runtime.SetReplaying(true);
    auto& preferences = Engine::PreferenceStore::Current();
    preferences.SetHeld(true);
    // Live input that is already waiting would otherwise be mixed into the first replayed frame
    // and change the match.
    _runtime.input.DropQueued();
    // Random streams, difficulty and clocks go back before the scene loads, matching the moment at
    // which BeforeSceneLoad saved them.
    Engine::Random::Restore(c.start.random);
    Game::EnemySearcher::SetIndex(c.start.difficulty);
    _runtime.RestoreClocks(c.start.clocks);
    _start = c.start;
    // Tells BeforeSceneLoad to clear the frames and restart the recording but leave `_start`
    // alone.
    _replayingStart = true;
    _runtime.LoadSceneNow(0);
    _replayingStart = false;
    _runtime.SetService<Engine::AudioMixer>(nullptr); // the ambience started with the scene plays on
    // Size, events and keys must be in place before Frame runs, since that call uses them up. It
    // gets the recorded duration, not measured time, so the game's clocks advance as they did the
    // first time.
    for (const Frame& f : c.frames) {
        if (f.screen != glm::ivec2(_runtime.screen.windowWidth, _runtime.screen.windowHeight))
            _runtime.screen.FitWindow(f.screen.x, f.screen.y);
        for (const auto& e : f.events) _runtime.input.Queue(e);
        for (auto k : f.keys) _runtime.input.QueueKey(k);
        _runtime.Frame(f.duration);
    }
    _runtime.SetService<Engine::AudioMixer>(audio);
    _runtime.SetService<Engine::AnalyticsService>(analytics);
    _runtime.SetReplaying(false);
    preferences.SetHeld(false);
    // OnPhase counted nothing during the replay. With the round taken from the checkpoint, a match
    // continued in round 3 calls its next battle round 4.
    _round = c.round;
    _phase = c.phase;
    if (_runtime.screen.windowWidth != screen.windowWidth || _runtime.screen.windowHeight != screen.windowHeight)
        _runtime.screen.FitWindow(screen.windowWidth, screen.windowHeight);
    Engine::Log::Format("Checkpoint: continued at {} of round {} (frame {})", c.phase, c.round,
                        _runtime.time.frameCount);
}

std::string MatchJournal::Write(const Checkpoint& c) {
    json durations = json::array(), events = json::array(), keys = json::array(), screens = json::array();
    // No window has this size, so frame 0 always gets an entry and Read knows the size from the
    // start.
    glm::ivec2 lastScreen{-1};
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& f = c.frames[i];
        // Equal durations in a row share one entry with a count: three frames of 0.02 and one of
        // 0.03 become [[0.02,3],[0.03,1]]. The comparison is exact because a replay needs the very
        // same durations.
        if (!durations.empty() && durations.back()[0].get<double>() == f.duration)
            durations.back()[1] = durations.back()[1].get<int64_t>() + 1;
        else durations.push_back({f.duration, 1});
        for (const auto& e : f.events)
            events.push_back({i, std::string(1, TypeLetter(e.type)), e.position.x, e.position.y, e.touchId});
        for (auto k : f.keys) keys.push_back({i, int(k)});
        // Only changes are stored: frames of 800x600, 800x600 and 1024x768 give
        // [[0,800,600],[2,1024,768]].
        if (f.screen != lastScreen) screens.push_back({i, f.screen.x, f.screen.y});
        lastScreen = f.screen;
    }
    const auto& s = c.start;
    // Read looks these fields up by the same names and takes the arrays by position, so a change
    // here needs the same change there and a new version number.
    json j = {{"version", version},
              {"assets", c.assets},
              {"phase", c.phase},
              {"round", c.round},
              {"level", s.level},
              {"difficulty", s.difficulty},
              {"random",
               {{"master", Hex(s.random.masterSeed)},
                {"generators", Hex(s.random.generatorsMade)},
                {"cosmetics", Hex(s.random.cosmeticMade)},
                {"shared", Words(s.random.shared)},
                {"cosmetic", Words(s.random.cosmetic)}}},
              {"clocks",
               {{"time", s.clocks.time},
                {"unscaledTime", s.clocks.unscaledTime},
                {"realtime", s.clocks.realtimeSinceStartup},
                {"fixedTime", s.clocks.fixedTime},
                {"fixedAccumulator", s.clocks.fixedAccumulator},
                {"frame", s.clocks.frameCount}}},
              {"frames", c.frames.size()},
              {"durations", durations},
              {"events", events},
              {"keys", keys},
              {"screens", screens}};
    return j.dump() + "\n";
}

MatchJournal::Checkpoint MatchJournal::Read(const std::string& text) {
    // With exceptions turned off, bad text comes back as a discarded value, so it gets the short
    // message below and not the parser's.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("it is not a JSON object");
    try {
        if (j.at("version").get<int>() != version)
            throw std::runtime_error(fmt::format("it is of version {}, not {}", j.at("version").dump(), version));
        Checkpoint c;
        c.assets = j.at("assets").get<std::string>();
        c.phase = j.at("phase").get<std::string>();
        if (c.phase != "Battle" && c.phase != "Build") throw std::runtime_error("its phase is \"" + c.phase + "\"");
        c.round = j.at("round").get<int>();
        c.start.level = j.at("level").get<int>();
        c.start.difficulty = j.at("difficulty").get<int>();
        if (c.round < 1 || c.start.level < 0 || c.start.difficulty < 0 ||
            c.start.difficulty > Game::EnemySearcher::hardestIndex)
            throw std::runtime_error("its round, level or difficulty is out of range");
        const json& r = j.at("random");
        c.start.random = {FromHex(r.at("master")), FromHex(r.at("generators")), FromHex(r.at("cosmetics")),
                          Words(r.at("shared")), Words(r.at("cosmetic"))};
        const json& k = j.at("clocks");
        c.start.clocks = {Finite(k.at("time"), "time"),
                          Finite(k.at("unscaledTime"), "time"),
                          Finite(k.at("realtime"), "time"),
                          Finite(k.at("fixedTime"), "time"),
                          Finite(k.at("fixedAccumulator"), "time"),
                          k.at("frame").get<int64_t>()};
        const int64_t count = j.at("frames").get<int64_t>();
        // Checked before the resize, which allocates all the frames at once.
        if (count < 1 || count > 100'000'000) throw std::runtime_error("its frame count is out of range");
        c.frames.resize(size_t(count));
        size_t at = 0;
        for (const json& d : j.at("durations")) {
            const double duration = Finite(d.at(0), "a frame duration");
            const int64_t n = d.at(1).get<int64_t>();
            // The count is known to be positive before the cast, and the sum is tested before any
            // frame is written. With 4 frames, the runs 3 and 1 move `at` to 3 and then 4, while a
            // second run of 2 would reach 5 and is refused. Runs that end too early are caught
            // after the loop.
            if (duration < 0 || n < 1 || at + size_t(n) > c.frames.size())
                throw std::runtime_error("its frame durations do not add up");
            for (int64_t i = 0; i < n; ++i) c.frames[at++].duration = duration;
        }
        if (at != c.frames.size()) throw std::runtime_error("its frame durations do not add up");
        auto frame = [&](const json& e) -> Frame& {
            const int64_t i = e.at(0).get<int64_t>();
            // A negative index is refused here, before the cast would turn it into a huge one.
            if (i < 0 || i >= count) throw std::runtime_error("an event is outside the frames");
            return c.frames[size_t(i)];
        };
        for (const json& e : j.at("events"))
            frame(e).events.push_back({TypeOf(e.at(1).get<std::string>()),
                                       {float(Finite(e.at(2), "x")), float(Finite(e.at(3), "y"))},
                                       e.at(4).get<int>()});
        for (const json& e : j.at("keys")) {
            const int key = e.at(1).get<int>();
            // Back serves as the highest key number. A key placed after it in the enum would be
            // written by Write but refused here unless this bound moves too.
            if (key < 0 || key > int(Engine::Input::Key::Back)) throw std::runtime_error("a key of unknown kind");
            frame(e).keys.push_back(Engine::Input::Key(key));
        }
        glm::ivec2 screen{0};
        size_t next = 0;
        for (const json& e : j.at("screens")) {
            Frame& f = frame(e);
            const size_t i = size_t(&f - c.frames.data());
            // An entry holds from its own frame on, so the frames before it get the previous size.
            // With four frames and entries at 0 and 2, the first entry fills nothing, the second
            // fills frames 0 and 1 with the first size, and the loop after this one fills 2 and 3.
            // Entries must come in rising order, as Write makes them.
            for (; next < i; ++next) c.frames[next].screen = screen;
            screen = {e.at(1).get<int>(), e.at(2).get<int>()};
            if (screen.x < 1 || screen.y < 1 || screen.x > 65536 || screen.y > 65536)
                throw std::runtime_error("a screen size is out of range");
        }
        for (; next < c.frames.size(); ++next) c.frames[next].screen = screen;
        return c;
    } catch (const json::exception& e) {
        // Catches only the library's own errors, for a missing field or a wrong type. The
        // runtime_errors thrown above are not json::exceptions and pass through with their own
        // messages.
        throw std::runtime_error(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
    }
}

} // namespace App
