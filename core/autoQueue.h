// autoQueue: a first-in first-out queue over autoList. Taken elements stay
// in front of the list until the queue runs empty (then it resets for free)
// or more than `limit` of them have gathered (then they go in one move).
#pragma once

#include <new>

#include "core/autoList.h"

template <class T> class autoQueue {
      public:
	autoList<T> *list;
	int limit;
	int head;

	autoQueue() : list(nullptr), limit(0), head(0) {}
	explicit autoQueue(int limitValue) : autoQueue() { init(limitValue); }
	autoQueue(const autoQueue &) = delete;
	autoQueue &operator=(const autoQueue &) = delete;
	~autoQueue() { delete list; }

	void init(int limitValue)
	{
		// A list that cannot be made is the game's own report, not an
		// exception nobody catches.
		list = new (std::nothrow) autoList<T>();
		if (!list)
			fatal(__LINE__, "init");
		if (static_cast<unsigned int>(limitValue) > static_cast<unsigned int>(kSizeLimit))
			fatal(__LINE__, "init");
		limit = limitValue;
		head = 0;
	}

	void Enqueue(const T &v) { list->AddElement(v); }

	T Dequeue()
	{
		T v = list->GetElement(head);
		head++;
		if (list->count == head) {
			list->count = 0;
			head = 0;
		} else if (head > limit) {
			list->RemoveRange(head);
			head = 0;
		}
		return v;
	}

	int GetCount() const
	{
		if (head > list->count)
			fatal(__LINE__, "GetCount");
		return list->count - head;
	}

	// Empties the queue; the buffer keeps its size.
	void Clear()
	{
		list->count = 0;
		head = 0;
	}

      private:
	[[noreturn]] static void fatal(int line, const char *op)
	{
		containerFatal("autoQueue", line, ElementTypeName<T>::name, op);
	}
};
