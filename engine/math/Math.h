#pragma once

// Every math type of the engine in one include.
#include "engine/math/AffineTransform.h"
#include "engine/math/BlendFunc.h"
#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
