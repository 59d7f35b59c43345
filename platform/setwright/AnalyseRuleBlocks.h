#pragma once

// The two drawn rules of the video analysis record: the perimeter rule (a
// cordon line or an alert area) and the goods-care rule (three watches, each
// with its polygon). Geometry is in rule coordinates: 0..8192 on both axes
// over the picture. Reserved fields are carried unchanged.
#include "HumanDetectRules.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

enum { ANALYSE_RULE_MAX_POINTS = 8, PERIMETER_GRAB_WORDS = 8 };

struct PerimeterAreaBlock
{
    int32_t reserved0[3];
    int32_t direction; // 0 both ways, 1 right of corner 0 -> corner 1, 2 left of it
    int32_t reserved16[4];
    int32_t count;
    RulePoint points[ANALYSE_RULE_MAX_POINTS];
};

struct PerimeterCordonBlock
{
    int32_t reserved0[3];
    int32_t grabWord0;   // first of eight words, 20 bytes apart, that gate grabbing the line
    int32_t bothWays;    // 1: forbidden both ways; else right of endpoint 0 -> endpoint 1
    int32_t reserved20;
    int16_t x0, y0, x1, y1;
    uint8_t reserved32[148];
};

struct PerimeterRule
{
    int32_t options[2]; // the analysis page's own options
    int32_t reserved8;
    int32_t areaEnabled;
    PerimeterAreaBlock area;
    int32_t cordonEnabled;
    PerimeterCordonBlock cordon;
};

// The watched area of one goods-care kind.
struct GoodsPolygon
{
    int32_t reserved0;
    int32_t count;
    RulePoint points[ANALYSE_RULE_MAX_POINTS];
};

struct GoodsCareItem
{
    uint8_t reserved0[28];
    GoodsPolygon polygon;
    uint8_t reserved68[672];
};

struct GoodsCareKind
{
    int32_t enabled;
    GoodsCareItem item;
};

enum GoodsCareKindIndex { GOODS_STRANDED = 0, GOODS_MOVED_STOLEN = 1, GOODS_ILLEGAL_PARKING = 2, GOODS_KINDS = 3 };

struct GoodsCareRule
{
    int32_t options[2]; // the analysis page's own options
    int32_t reserved8;
    GoodsCareKind kinds[GOODS_KINDS];
};

// The grab words lie 20 bytes apart from offset 12 of the cordon block,
// across the fields above.
inline int32_t perimeterGrabWord(const PerimeterCordonBlock &cordon, int index)
{
    int32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const char *>(&cordon) + 12 + 20 * index, sizeof word);
    return word;
}

static_assert(sizeof(PerimeterAreaBlock) == 68);
static_assert(offsetof(PerimeterAreaBlock, direction) == 12);
static_assert(offsetof(PerimeterAreaBlock, count) == 32);
static_assert(offsetof(PerimeterAreaBlock, points) == 36);
static_assert(sizeof(PerimeterCordonBlock) == 180);
static_assert(offsetof(PerimeterCordonBlock, bothWays) == 16);
static_assert(offsetof(PerimeterCordonBlock, x0) == 24);
static_assert(offsetof(PerimeterCordonBlock, x1) == 28);
static_assert(sizeof(PerimeterRule) == 268);
static_assert(offsetof(PerimeterRule, areaEnabled) == 12);
static_assert(offsetof(PerimeterRule, area) == 16);
static_assert(offsetof(PerimeterRule, cordonEnabled) == 84);
static_assert(offsetof(PerimeterRule, cordon) == 88);
static_assert(sizeof(GoodsPolygon) == 40);
static_assert(sizeof(GoodsCareItem) == 740);
static_assert(offsetof(GoodsCareItem, polygon) == 28);
static_assert(sizeof(GoodsCareRule) == 2244);
static_assert(offsetof(GoodsCareRule, kinds) + offsetof(GoodsCareKind, item) == 16);
static_assert(offsetof(GoodsCareRule, kinds) + sizeof(GoodsCareKind) == 756);
static_assert(offsetof(GoodsCareRule, kinds) + 2 * sizeof(GoodsCareKind) == 1500);
