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

// A bot plays on a throwaway profile unless a data directory is named: it must not move a
// person's stored level.
AppOptions WithBotDefaults(AppOptions options);

} // namespace App
