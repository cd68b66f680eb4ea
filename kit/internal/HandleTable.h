// The handles the kit gives out for its tables of images (kit/Graph.cpp)
// and sounds (kit/Sound.cpp). A handle carries its slot in the table in the
// low 20 bits and the slot's generation above them: every new use of a
// slot counts the generation on, so a deleted handle that the game still
// holds reaches nothing, not the image or sound that took its slot. The
// generation wraps before it would reach the sign bit, so every handle is
// positive and -1 stays free to mean failure.
//
// A table is a std::vector of the part's own entries, each with an int
// `generation`; the part says which entries are in use.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

constexpr int kitHandleSlotBits = 20;
constexpr int kitHandleSlotMask = (1 << kitHandleSlotBits) - 1;
constexpr int kitHandleGenerations = 2047;

inline int kitHandleOf(int slot, int generation) { return (generation << kitHandleSlotBits) | slot; }

// The slot of a handle whose entry is in use with the handle's generation;
// -1 for a deleted, unknown, zero or negative handle.
template <typename Entry, typename InUse>
int kitHandleSlot(const std::vector<Entry> &table, int handle, InUse inUse)
{
	if (handle <= 0)
		return -1;
	size_t slot = static_cast<size_t>(handle & kitHandleSlotMask);
	if (slot >= table.size())
		return -1;
	const Entry &e = table[slot];
	if (!inUse(e) || e.generation != (handle >> kitHandleSlotBits))
		return -1;
	return static_cast<int>(slot);
}

// Puts fresh into the first slot not in use (a new one at the end when
// every slot is), with the slot's next generation; the slot, or -1 when the
// table is full.
template <typename Entry, typename InUse>
int kitHandleTake(std::vector<Entry> &table, InUse inUse, Entry fresh)
{
	size_t slot = 0;
	while (slot < table.size() && inUse(table[slot]))
		slot++;
	if (slot > static_cast<size_t>(kitHandleSlotMask))
		return -1;
	if (slot == table.size())
		table.emplace_back();
	int generation = table[slot].generation % kitHandleGenerations + 1;
	table[slot] = std::move(fresh);
	table[slot].generation = generation;
	return static_cast<int>(slot);
}
