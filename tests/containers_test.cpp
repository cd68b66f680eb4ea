// autoList and autoQueue: growth, order, and every broken rule's report.
#include <functional>
#include <new>
#include <vector>

#include "core/autoQueue.h"
#include "core/taskGroup.h"
#include "support/TestSupport.h"

namespace {
// Set inside a death test's child only: every non-throwing new then fails.
bool refuseNothrowNew = false;
} // namespace

// Replaces the global non-throwing operator new for the whole test program. It forwards to the
// throwing form and turns any exception into nullptr. When refuseNothrowNew is set, it returns
// nullptr without trying, so the test at 155 can make autoQueue<double>'s init see an allocation
// fail.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
	if (refuseNothrowNew)
		return nullptr;
	try {
		return ::operator new(size);
	} catch (...) {
		return nullptr;
	}
}

// Capacity goes from 0 to 2 on the first add and doubles while small (2, 4, ... 16). After that,
// each growth adds half: 16 becomes 24, 24 becomes 36, 36 becomes 54. So the 17th, 25th and 37th
// adds are the ones that regrow.
TEST(AutoList, GrowsByTwoThenByHalf)
{
	autoList<int> list;
	EXPECT_EQ(list.count, 0);
	EXPECT_EQ(list.capacity, 0);
	// Capacity after the n-th AddElement.
	std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 2}, {3, 4}, {16, 16}, {17, 24}, {25, 36}, {37, 54}};
	int added = 0;
	// Elements are added only up to the n of each pair before that pair's capacity is checked, so
	// each check sees the capacity after exactly n adds.
	for (auto [n, capacity] : expected) {
		while (added < n)
			list.AddElement(added++);
		EXPECT_EQ(list.capacity, capacity) << "after " << n << " elements";
	}
	// The regrowths must carry every earlier element across in its place.
	for (int i = 0; i < list.count; i++)
		ASSERT_EQ(list.GetElement(i), i);
}

// The test expects the first buffer to be kept through growth to 181 ints (724 bytes). It expects
// a move out of the pool only when 271 ints (1084 bytes) are needed.
TEST(AutoList, StaysInItsPoolBlockUntilItOutgrowsIt)
{
	autoList<int> list;
	int *first = list.buffer;
	// Capacities run ..., 121, 181 (724 bytes), 271 (1084 bytes).
	for (int i = 0; i < 181; i++)
		list.AddElement(i);
	EXPECT_EQ(list.buffer, first);
	EXPECT_EQ(list.capacity, 181);
	// This is the 182nd element: 181 is full, so the list grows by half to 271.
	list.AddElement(181);
	EXPECT_FALSE(IsMemP(list.buffer));
	EXPECT_EQ(list.capacity, 271);
	for (int i = 0; i < list.count; i++)
		ASSERT_EQ(list.GetElement(i), i);
}

// DesertElement shifts later elements down and returns the removed one. FastDesertElement fills
// the hole with the last element, so 0 is replaced by 50. RemoveRange(n) drops the first n
// elements.
TEST(AutoList, RemovalsKeepTheRestInOrder)
{
	autoList<int> list;
	for (int i = 0; i < 6; i++)
		list.AddElement(i * 10); // 0 10 20 30 40 50
	EXPECT_EQ(list.DesertElement(1), 10); // 0 20 30 40 50
	list.FastDesertElement(0);             // 50 20 30 40
	list.Swap(1, 3);                       // 50 40 30 20
	// Swapping an index with itself must leave the list unchanged and must not be reported.
	list.Swap(0, 0);
	list.RemoveRange(1); // 40 30 20
	std::vector<int> seen(list.buffer, list.buffer + list.count);
	EXPECT_EQ(seen, (std::vector<int>{40, 30, 20}));
	// Removing exactly count elements is the upper bound that is allowed; count + 1 is fatal in
	// the case list below.
	list.RemoveRange(list.count);
	EXPECT_EQ(list.count, 0);
}

TEST(AutoList, AdoptsBuffersIncludingEmptyOnes)
{
	unsigned char *bytes = static_cast<unsigned char *>(memAlloc(0));
	autoList<unsigned char> adopted(bytes, 0);
	EXPECT_EQ(adopted.count, 0);
	EXPECT_EQ(adopted.buffer, bytes);
	autoList<double> filled(3, 0.5);
	EXPECT_EQ(filled.count, 3);
	EXPECT_EQ(filled.GetElement(2), 0.5);
}

TEST(AutoList, BrokenRulesAreFatalWithTheElementType)
{
	struct Case {
		const char *function;
		std::function<void(autoList<int> &)> breach;
	};
	std::vector<Case> cases = {
		{"autoList<int>::GetElement", [](autoList<int> &l) { l.GetElement(-1); }},
		{"autoList<int>::GetElement", [](autoList<int> &l) { l.GetElement(l.count); }},
		{"autoList<int>::SetElement", [](autoList<int> &l) { l.SetElement(l.count, 0); }},
		{"autoList<int>::ElementAt", [](autoList<int> &l) { l.ElementAt(-1); }},
		{"autoList<int>::DesertElement", [](autoList<int> &l) { l.DesertElement(l.count); }},
		{"autoList<int>::FastDesertElement", [](autoList<int> &l) { l.FastDesertElement(l.count); }},
		{"autoList<int>::RemoveRange", [](autoList<int> &l) { l.RemoveRange(l.count + 1); }},
		{"autoList<int>::RemoveRange", [](autoList<int> &l) { l.RemoveRange(-1); }},
		{"autoList<int>::Swap", [](autoList<int> &l) { l.Swap(0, l.count); }},
		{"autoList<int>::Swap", [](autoList<int> &l) { l.Swap(-1, 0); }},
		{"autoList<int>::AddElement", [](autoList<int> &l) { l.sealed = 1; l.AddElement(1); }},
	};
	// Each breach gets a fresh two-element list, so index 2 (count) is the first out-of-range
	// index, and one case's change cannot reach the next.
	for (const Case &c : cases) {
		autoList<int> list;
		list.AddElement(1);
		list.AddElement(2);
		EXPECT_FATAL(c.breach(list), "autoList", c.function);
	}
	EXPECT_FATAL((autoList<unsigned char>(nullptr, 0)), "autoList", "autoList<unsigned char>::autoList");
	unsigned char byte = 0;
	EXPECT_FATAL((autoList<unsigned char>(&byte, -1)), "autoList", "autoList<unsigned char>::autoList");
	// On an empty list, even index 0 is out of range.
	EXPECT_FATAL(autoList<char *>().GetElement(0), "autoList", "autoList<char *>::GetElement");
	// The expected name spells the element type with its struct keyword.
	EXPECT_FATAL(autoList<taskInfo_st>().FastDesertElement(0), "autoList",
	             "autoList<struct taskInfo_st>::FastDesertElement");
}

// 61 values go in and out. Once the queue runs empty, both head and the list's count are back at
// 0, so later enqueues start at the buffer's front.
TEST(AutoQueue, ResetsForFreeWhenItRunsEmpty)
{
	autoQueue<double> queue(1024);
	for (int i = 0; i < 61; i++)
		queue.Enqueue(i / 60.0);
	for (int i = 0; i < 61; i++)
		ASSERT_EQ(queue.Dequeue(), i / 60.0);
	EXPECT_EQ(queue.list->count, 0);
	EXPECT_EQ(queue.head, 0);
	EXPECT_EQ(queue.GetCount(), 0);
}

// With limit 8, eight dequeues leave head at 8 and keep all 20 elements. The ninth dequeue passes
// the limit, so the 9 taken elements are dropped: 20 - 9 = 11 remain, and head is 0. After one
// more dequeue, GetCount is 11 - 1 = 10.
TEST(AutoQueue, DropsTakenElementsOnceMoreThanTheLimitGathered)
{
	autoQueue<int> queue(8);
	for (int i = 0; i < 20; i++)
		queue.Enqueue(i);
	for (int i = 0; i < 8; i++)
		queue.Dequeue();
	EXPECT_EQ(queue.head, 8);
	EXPECT_EQ(queue.list->count, 20);
	EXPECT_EQ(queue.Dequeue(), 8);
	EXPECT_EQ(queue.head, 0);
	EXPECT_EQ(queue.list->count, 11);
	EXPECT_EQ(queue.Dequeue(), 9);
	EXPECT_EQ(queue.GetCount(), 10);
	queue.Clear();
	EXPECT_EQ(queue.GetCount(), 0);
}

TEST(AutoQueue, BrokenRulesAreFatal)
{
	autoQueue<int> empty(8);
	// Dequeue on an empty queue reaches autoList's bounds check, not a check of its own.
	EXPECT_FATAL(empty.Dequeue(), "autoList", "autoList<int>::GetElement");
	EXPECT_FATAL(autoQueue<int>(-1), "autoQueue", "autoQueue<int>::init");
	// The flag is set inside the death test's child, so the parent's allocations are untouched.
	EXPECT_FATAL(
		{
			refuseNothrowNew = true;
			autoQueue<double> noRoom(1024);
		},
		"autoQueue", "autoQueue<double>::init");
	autoQueue<double> broken(1024);
	// A head of 1 on an empty list puts head past count, which GetCount reports.
	broken.head = 1;
	EXPECT_FATAL(broken.GetCount(), "autoQueue", "autoQueue<double>::GetCount");
}
