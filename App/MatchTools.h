#pragma once
#include "App/AppOptions.h"

namespace Engine {
class Runtime;
}
namespace Bot {
class MatchReporter;
}

namespace App {

// The match line writer for every run, the bot when one is asked for, and the recorder last, so
// it sees the input of every other source. Call after the input sources and SetUpGame.
Bot::MatchReporter& AddMatchTools(Engine::Runtime& runtime, const AppOptions& options);

// A recording truncates its file at once: refuses (GameSetupError) a --record naming the script
// being replayed or a file the game keeps the player's state in.
void CheckRecordTarget(const AppOptions& options);

// Ends the run's recording, if any: the run's exit code, or 1 when the recording could not be
// written whole (the run itself went on).
int FinishRecording(Engine::Runtime& runtime, int code);

// A bot, or a game with tuning overrides, plays on a throwaway profile unless a data directory is
// named: neither may move a person's stored level or leave a checkpoint of a match the files
// themselves would not replay.
AppOptions WithBotDefaults(AppOptions options);

} // namespace App
