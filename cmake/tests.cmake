vandrel_tests(records-tests tests/unit/records records)
