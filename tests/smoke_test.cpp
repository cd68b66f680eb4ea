/*
 * Checks that reading past an autoList's end is fatal and names the element type.
 */
#include "core/System.h"
#include "core/autoList.h"
#include "support/TestSupport.h"

TEST(Smoke, ListReportsItsElementType)
{
	autoList<int> list;
	list.AddElement(7);
	EXPECT_EQ(list.GetElement(0), 7);
	EXPECT_FATAL(list.GetElement(1), "autoList", "autoList<int>::GetElement");
}
