#pragma once

// Input components hear the engine at this fixed priority, all of them every event.
constexpr int kInputListenerPriority = 1;
