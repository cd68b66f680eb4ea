// Task groups. The shared group of the scene frame is made on first use
// and lives until the program ends.
#include "core/taskGroup.h"

TaskGroup CreateTaskGroup()
{
	TaskGroup cell = static_cast<TaskGroup>(memAlloc(sizeof(autoList<taskInfo_st> *)));
	// Room for 4096 tasks from the start, taken straight from the heap.
	taskInfo_st *buffer = static_cast<taskInfo_st *>(REAL_memAlloc(4096 * static_cast<int>(sizeof(taskInfo_st))));
	autoList<taskInfo_st> *list = new autoList<taskInfo_st>(buffer, 4096);
	list->count = 0;
	*cell = list;
	return cell;
}

void ExecuteTaskGroup(TaskGroup group)
{
	if (!group)
		error2("taskGroup", __LINE__, "ExecuteTaskGroup");
	// The count is read again before every task: tasks added during the pass
	// are stepped in the same pass.
	for (int i = 0; i < (*group)->count; i++) {
		taskInfo_st task = *(*group)->ElementAt(i);
		if (task.func(task.param) == 0) {
			if (task.endFunc)
				task.endFunc(task.param);
			// The last task moves into this slot and is stepped next.
			(*group)->FastDesertElement(i);
			i--;
		}
	}
}

void AddTask(TaskGroup group, int (*func)(int), int param, void (*endFunc)(int))
{
	if (!group || !func)
		error2("taskGroup", __LINE__, "AddTask");
	(*group)->AddElement(taskInfo_st{func, param, endFunc});
}

void ClearTaskGroup(TaskGroup group, int runEnd)
{
	if (!group)
		error2("taskGroup", __LINE__, "ClearTaskGroup");
	if (runEnd)
		for (int i = 0; i < (*group)->count; i++) {
			taskInfo_st task = (*group)->GetElement(i);
			if (task.endFunc)
				task.endFunc(task.param);
		}
	(*group)->count = 0;
}

void ReleaseTaskGroup(TaskGroup group)
{
	if (!group)
		error2("taskGroup", __LINE__, "ReleaseTaskGroup");
	ClearTaskGroup(group, 1);
	delete *group;
	memFree(group);
}
