// Task groups: small cooperative tasks stepped once per frame until each
// says it is finished. The scene frame runs one shared group in every frame
// of every scene; nothing in the game adds to it yet, so it costs nothing,
// but a task added there would run across scene changes.
#pragma once

#include "core/autoList.h"

struct taskInfo_st {
	int (*func)(int param);     // one step; nonzero to stay, 0 when finished
	int param;                  // passed to both functions
	void (*endFunc)(int param); // called once when the task has finished
};

// A group is the address of a cell holding its task list.
typedef autoList<taskInfo_st> **TaskGroup;

TaskGroup CreateTaskGroup();
void ExecuteTaskGroup(TaskGroup group);
// Appends a task; it is first stepped by the next ExecuteTaskGroup (or in
// the current pass when added by a running task).
void AddTask(TaskGroup group, int (*func)(int), int param, void (*endFunc)(int));
// Drops every task; runEnd 1 calls each end function first.
void ClearTaskGroup(TaskGroup group, int runEnd);
// Clears the group (end functions run) and releases it.
void ReleaseTaskGroup(TaskGroup group);
