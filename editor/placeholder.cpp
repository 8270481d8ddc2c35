// Placeholder until the text forms land.
