// Empty: the target around it compiles a precompiled header the test binaries reuse.
