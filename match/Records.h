// The records screen: career statistics as counts and rates.
#pragma once

void ShowRecords();
