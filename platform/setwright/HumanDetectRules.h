#pragma once

// The human-detection rule of one channel, as the motion record carries it
// per channel (64 of each), and the channel's ability block that says which
// kinds, directions and side counts the device offers. Geometry is in rule
// coordinates: 0..8192 on both axes over the picture.
#include <cstddef>
#include <cstdint>

enum { HUMAN_RULE_MAX_POINTS = 8, HUMAN_RULE_CHANNELS = 64 };

// A line of two points that must not be crossed in the forbidden direction
// (0 right of the travel from point 0 to point 1, 1 left of it, 2 both).
struct CordonRule
{
    int16_t x1, y1, x2, y2;
    int32_t direction;
    uint8_t reserved[64];
};

struct RulePoint
{
    int16_t x, y;
};

// A closed polygon of 3..8 corners, each held once.
struct AlertAreaRule
{
    int32_t count;
    RulePoint points[HUMAN_RULE_MAX_POINTS];
    int32_t direction;
    uint8_t reserved[64];
};

struct HumanDetectRule
{
    uint8_t detectionOn;
    uint8_t reserved1[3];
    int32_t showTraces;
    int32_t displayRule;
    uint8_t reserved12[8];
    uint8_t ruleEnabled;
    uint8_t reserved21[3];
    int32_t kind; // 0 cordon, 1 alert area
    CordonRule cordon;
    AlertAreaRule area;
    uint8_t reserved208[848];
};

struct HumanDetectAbility
{
    uint8_t showRule;   // "DisplayRegulation" offered
    uint8_t showTraces; // "Show traces" offered
    uint8_t reserved2;
    uint8_t alertArea;
    uint8_t cordon;
    uint8_t reserved5[11];
    int32_t sideCounts;       // bit n-1: n sides offered
    int32_t reserved20;
    int32_t cordonDirections; // bit v: direction v offered
    int32_t reserved28;
    int32_t areaDirections;
};

static_assert(sizeof(CordonRule) == 76);
static_assert(offsetof(CordonRule, direction) == 8);
static_assert(sizeof(AlertAreaRule) == 104);
static_assert(offsetof(AlertAreaRule, points) == 4);
static_assert(offsetof(AlertAreaRule, direction) == 36);
static_assert(sizeof(HumanDetectRule) == 1056);
static_assert(offsetof(HumanDetectRule, showTraces) == 4);
static_assert(offsetof(HumanDetectRule, displayRule) == 8);
static_assert(offsetof(HumanDetectRule, ruleEnabled) == 20);
static_assert(offsetof(HumanDetectRule, kind) == 24);
static_assert(offsetof(HumanDetectRule, cordon) == 28);
static_assert(offsetof(HumanDetectRule, area) == 104);
static_assert(sizeof(HumanDetectAbility) == 36);
static_assert(offsetof(HumanDetectAbility, sideCounts) == 16);
static_assert(offsetof(HumanDetectAbility, cordonDirections) == 24);
static_assert(offsetof(HumanDetectAbility, areaDirections) == 32);
