find_program(RUN_CLANG_TIDY run-clang-tidy-19)
if(RUN_CLANG_TIDY)
    # The folders of tests/ that clang-tidy reads; the others are still to be made clean.
    set(tidy_test_folders "app|cloud_services|content|engine|equations|levels|localisation|platform|profiles|rules|support")
    add_custom_target(tidy
        COMMAND ${RUN_CLANG_TIDY} -quiet -warnings-as-errors=* -p ${PROJECT_BINARY_DIR}
                "^${PROJECT_SOURCE_DIR}/(src|tools|bench|fuzz|tests/(${tidy_test_folders}))/"
        DEPENDS precompiled
        USES_TERMINAL VERBATIM)
endif()
