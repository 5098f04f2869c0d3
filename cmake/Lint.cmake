find_program(RUN_CLANG_TIDY run-clang-tidy-19)
if(RUN_CLANG_TIDY)
    add_custom_target(tidy
        COMMAND ${RUN_CLANG_TIDY} -quiet -warnings-as-errors=* -p ${PROJECT_BINARY_DIR}
                "^${PROJECT_SOURCE_DIR}/(src|tools|bench|fuzz|tests)/"
        DEPENDS precompiled
        USES_TERMINAL VERBATIM)
endif()
