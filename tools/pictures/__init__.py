"""Draws the pictures of Glimmerax Algebra; see docs/adding-a-picture.md."""
