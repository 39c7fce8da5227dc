// The plugin-rules fixture is built, never run.
