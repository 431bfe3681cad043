// When a record of an import cannot be allocated, the import changes nothing: no record is
// added, none is marked cleared, no starting balance is set, nothing is leaked. This program
// replaces the allocation that records use so that the k-th one fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <new>

#include "../account_fixture.h"
#include "data/INIT.h"

#include "../../data/alloc/kth_allocation_fails.h"

// Three lines to add (a deposit with its breakdown: two allocations; two checks: one each) and
// one that clears a check: four allocations in all.
TEST(ImportAllocation, AFailedAllocationLeavesTheAccountAsItWas) {
    StatementRead read =
        FStatement(Ledger::checking, {FLine("2024-01-05", -2500, "101"), FLine("2024-01-06", 10000),
                                      FLine("2024-01-07", -700), FLine("2024-01-08", -800)});
    read.statements[0].has_closing = true;
    read.statements[0].closing_cents = 123456;
    for (long k = 0; k <= 4; k++) {
        SCOPED_TRACE(k);
        TestAccount account;
        MainStruct *check = account.Add(KIND_CHECK, "101", "01/02/24", "25.00", 'n');
        ImportOptions options;
        options.new_account = true;
        ImportPlan plan = FPlanImport(read, account.View(), options);
        ASSERT_TRUE(plan.ok()) << plan.error;
        ASSERT_EQ(plan.added, 3);
        ImportAccount view = account.View();
        g_allocations_left = k;
        int result = FApplyImport(plan, view);
        int error = errno;
        g_allocations_left = -1;
        account.Take(view);
        if (k < 4) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error, ENOMEM);
            EXPECT_EQ(account.Records().size(), 1u);
            EXPECT_EQ(check->cleared, 'n');
            EXPECT_STREQ(account.starts[0], "0.00");
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(account.Records().size(), 4u);
            EXPECT_EQ(check->cleared, 'y');
            EXPECT_STREQ(account.starts[0], "1174.56");
        }
    }
}
