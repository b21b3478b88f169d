#pragma once
#include "Engine/Core/Object.h"
#include <LinearMath/btVector3.h>
