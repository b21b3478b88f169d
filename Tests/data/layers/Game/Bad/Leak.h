#pragma once
#include "Engine/Core/Component.h"
#include "Platform/FontAtlas.h"
#include <btBulletDynamicsCommon.h>
#include "../../Platform/FontAtlas.h"
