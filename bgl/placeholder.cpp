// Placeholder until the BGL compiler lands.
