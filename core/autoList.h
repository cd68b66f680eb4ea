// autoList: the game's checked growable array, and the table of element-type
// names that its fatal reports carry ("autoList<int>::GetElement").
//
// The buffer comes from the memory layer (memAlloc / REAL_memRealloc /
// memFree), so a list that needs at most 1024 bytes lives in one pool block
// and never moves. Every index is checked; a broken rule ends the program
// through error2 with the stem autoList.
#pragma once

#include <cstdio>
#include <cstring>

#include "core/System.h"

struct taskInfo_st;
struct Request_st;
struct PictureGroup_st;

// Element-type names as the fatal reports spell them. A list of a type that
// has no entry here does not compile.
template <class T> struct ElementTypeName;
#define HURLBAT_ELEMENT_NAME(T, text)                                                              \
	template <> struct ElementTypeName<T> {                                                    \
		static constexpr const char *name = text;                                          \
	}
HURLBAT_ELEMENT_NAME(unsigned char, "unsigned char");
HURLBAT_ELEMENT_NAME(char, "char");
HURLBAT_ELEMENT_NAME(char *, "char *");
HURLBAT_ELEMENT_NAME(int, "int");
HURLBAT_ELEMENT_NAME(double, "double");
HURLBAT_ELEMENT_NAME(taskInfo_st, "struct taskInfo_st");
HURLBAT_ELEMENT_NAME(Request_st, "struct Request_st");
HURLBAT_ELEMENT_NAME(PictureGroup_st *, "struct PictureGroup_st *");

// Reports a container rule breach: "<stem>: <kind><<type>>::<op>".
[[noreturn]] inline void containerFatal(const char *stem, int line, const char *typeName, const char *op)
{
	static char text[160];
	snprintf(text, sizeof text, "%s<%s>::%s", stem, typeName, op);
	error2(stem, line, text);
}

template <class T> class autoList {
      public:
	int count;
	int capacity;
	T *buffer;
	int sealed; // always 0 in the game; AddElement refuses a list where it is not

	autoList() : count(0), capacity(0), buffer(static_cast<T *>(memAlloc(1))), sealed(0) {}

	// Takes over data (n elements) as the list's buffer.
	autoList(T *data, int n) : count(n), capacity(n), buffer(data), sealed(0)
	{
		if (!data)
			fatal(__LINE__, "autoList");
		if (static_cast<unsigned int>(n) > static_cast<unsigned int>(kSizeLimit))
			fatal(__LINE__, "autoList");
	}

	autoList(int n, const T &v) : autoList()
	{
		for (int i = 0; i < n; i++)
			AddElement(v);
	}

	autoList(const autoList &) = delete;
	autoList &operator=(const autoList &) = delete;

	// The game releases lists explicitly (memFree of the buffer, delete of
	// the object); the destructor gives the buffer back for it.
	~autoList() { memFree(buffer); }

	void AddElement(const T &v)
	{
		if (sealed)
			fatal(__LINE__, "AddElement");
		if (count >= capacity) {
			unsigned int bytes = static_cast<unsigned int>(capacity) * static_cast<unsigned int>(sizeof(T));
			if (bytes > 1400000000u)
				fatal(__LINE__, "AddElement");
			int grown = capacity < 16 ? capacity + 2 : capacity + capacity / 2;
			buffer = static_cast<T *>(REAL_memRealloc(buffer, grown * static_cast<int>(sizeof(T))));
			capacity = grown;
		}
		buffer[count++] = v;
	}

	T GetElement(int i) const
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "GetElement");
		return buffer[i];
	}

	void SetElement(int i, const T &v)
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "SetElement");
		buffer[i] = v;
	}

	T *ElementAt(int i)
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "ElementAt");
		return buffer + i;
	}

	void RemoveRange(int n)
	{
		if (count < 0)
			fatal(__LINE__, "RemoveRange");
		if (n < 0 || n > count)
			fatal(__LINE__, "RemoveRange");
		memmove(static_cast<void *>(buffer), static_cast<const void *>(buffer + n), sizeof(T) * (count - n));
		count -= n;
	}

	void Swap(int i, int j)
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "Swap");
		if (j < 0 || j >= count)
			fatal(__LINE__, "Swap");
		T t = buffer[i];
		buffer[i] = buffer[j];
		buffer[j] = t;
	}

	T DesertElement(int i)
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "DesertElement");
		T v = buffer[i];
		memmove(static_cast<void *>(buffer + i), static_cast<const void *>(buffer + i + 1), sizeof(T) * (count - i - 1));
		count--;
		return v;
	}

	void FastDesertElement(int i)
	{
		if (i < 0 || i >= count)
			fatal(__LINE__, "FastDesertElement");
		buffer[i] = buffer[count - 1];
		count--;
	}

	// Gives the buffer to the caller and leaves the list empty and bufferless.
	T *TakeBuffer()
	{
		T *b = buffer;
		buffer = nullptr;
		count = 0;
		capacity = 0;
		return b;
	}

      private:
	[[noreturn]] static void fatal(int line, const char *op)
	{
		containerFatal("autoList", line, ElementTypeName<T>::name, op);
	}
};

// Releases a list made with new: its buffer goes back to the memory layer.
template <class T> void releaseList(autoList<T> *list) { delete list; }
