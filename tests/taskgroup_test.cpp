// Task groups: stepping order, removal of finished tasks, end functions.
#include <string>

#include "core/taskGroup.h"
#include "support/TestSupport.h"

namespace {
std::string trace;
int stepsLeft[3];

int step(int id)
{
	trace += static_cast<char>('A' + id);
	return --stepsLeft[id] > 0;
}
void finish(int id) { trace += static_cast<char>('a' + id); }
} // namespace

TEST(TaskGroup, FinishedTaskMakesRoomForTheLastOneInTheSamePass)
{
	TaskGroup group = CreateTaskGroup();
	EXPECT_EQ((*group)->capacity, 4096);
	ExecuteTaskGroup(group); // empty: nothing happens
	EXPECT_EQ(trace, "");

	stepsLeft[0] = 5;
	stepsLeft[1] = 1; // B finishes in its first step
	stepsLeft[2] = 5;
	for (int id = 0; id < 3; id++)
		AddTask(group, step, id, finish);
	ExecuteTaskGroup(group);
	EXPECT_EQ(trace, "ABbC");
	trace.clear();
	ExecuteTaskGroup(group);
	EXPECT_EQ(trace, "AC");
	EXPECT_EQ((*group)->count, 2);

	trace.clear();
	ReleaseTaskGroup(group);
	EXPECT_EQ(trace, "ac");
}

TEST(TaskGroup, NullGroupIsFatal)
{
	EXPECT_FATAL(ExecuteTaskGroup(nullptr), "taskGroup", "ExecuteTaskGroup");
}
