#pragma once
#include "Engine/Core/Component.h"
#include "Game/Games/GameProcess.h"
#include <SDL.h>
