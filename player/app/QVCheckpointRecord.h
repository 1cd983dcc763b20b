#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/Vec2.h"

// Where the player restarts in a world: the checkpoint's position, a second
// point the world computes, a number from the checkpoint's model and its id.
struct QVCheckpointRecord {
    engine::Vec2 position;
    engine::Vec2 secondPoint;
    float value = 0.0f;
    std::int32_t objectId = -1;
};

using QVCheckpointTable = std::unordered_map<std::string, QVCheckpointRecord>;

// The process-wide checkpoint table, keyed by world name, empty at start.
QVCheckpointTable& checkpointTable();

// Find-or-insert of a world's checkpoint record.
QVCheckpointRecord& checkpointRecord(const std::string& worldName);
// The record of the navigation's current world; none when no world is current.
QVCheckpointRecord* currentCheckpointRecord();

// The "PQV_Checkpoints" text and its reader. Names are escaped like score
// names; texts saved with plain names read the same.
std::string serializeCheckpoints();
void parseCheckpoints(const std::string& text);
