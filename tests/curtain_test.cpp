// Planning fades: the levels GTSetCurtain queues. Drawing them is checked
// in frame_test.cpp.
#include <limits>
#include <vector>

#include "scenes/GTPicture.h"
#include "support/TestSupport.h"

namespace {

std::vector<double> queued()
{
	std::vector<double> levels;
	while (curtainQueue->GetCount() > 0)
		levels.push_back(curtainQueue->Dequeue());
	return levels;
}

} // namespace

TEST(Curtain, FadeQueuesOneLevelPerFrameInEqualSteps)
{
	GTSetCurtain(60, -1.0, 0.0);
	std::vector<double> levels = queued();
	ASSERT_EQ(levels.size(), 61u);
	for (int i = 0; i <= 60; i++)
		EXPECT_DOUBLE_EQ(levels[i], -1.0 + i / 60.0) << i;
	EXPECT_EQ(levels.front(), -1.0);
	EXPECT_EQ(levels.back(), 0.0);

	GTSetCurtain(0, 0.3, -0.25);
	EXPECT_EQ(queued(), std::vector<double>{-0.25});

	// Levels are held to -1..1.
	GTSetCurtain(10, -3.0, 5.0);
	std::vector<double> clamped = queued();
	GTSetCurtain(10, -1.0, 1.0);
	EXPECT_EQ(clamped, queued());

	// A new fade drops what is left of the last one.
	GTSetCurtain(60, 0.0, -1.0);
	curtainQueue->Dequeue();
	GTSetCurtain(1, -1.0, 0.0);
	EXPECT_EQ(queued(), (std::vector<double>{-1.0, 0.0}));
}

TEST(Curtain, BadFadesAreFatal)
{
	EXPECT_FATAL(GTSetCurtain(-1, 0.0, 0.0), "GTPicture", "GTSetCurtain");
	EXPECT_FATAL(GTSetCurtain(2100000001, 0.0, 0.0), "GTPicture", "GTSetCurtain");
	// A level that is no number would leave a fade towards it unending.
	const double nan = std::numeric_limits<double>::quiet_NaN();
	EXPECT_FATAL(GTSetCurtain(10, nan, 0.0), "GTPicture", "GTSetCurtain");
	EXPECT_FATAL(FadeScene(1, nan), "GTPicture", "GTSetCurtain");
}
