// The small value types of the game state: a task's state and rank, a diary
// goal's state and a garment's part. Saved files hold them as decimal text.
#pragma once

// Where a story task stands; a task moves up this list one step at a time.
enum TaskState {
    TaskStateLocked = 0,
    TaskStateUnlocked = 1,
    TaskStateAccepted = 2,
    TaskStateAppraising = 3,
    TaskStateAppraised = 4,
    TaskStateCompleted = 5,
};

// An appraisal's verdict; a smaller nonzero value is a better rank.
enum TaskRank {
    TaskRankNone = 0,
    TaskRankS = 1,
    TaskRankA = 2,
    TaskRankB = 3,
    TaskRankF = 4,
};

// A diary goal's state: it only moves from not reached to reached to taken.
enum AchieveMentType {
    AchieveMentNotReached = 0,
    AchieveMentReached = 1,
    AchieveMentTaken = 2,
};

// A garment's part: the first digit of its id minus one.
enum ClothesType {
    ClothesTypeHair = 0,
    ClothesTypeDress = 1,
    ClothesTypeCoat = 2,
    ClothesTypeTop = 3,
    ClothesTypeBottom = 4,
    ClothesTypeSocks = 5,
    ClothesTypeShoes = 6,
    ClothesTypeAccessory = 7,
    ClothesTypeCount = 8,
};
