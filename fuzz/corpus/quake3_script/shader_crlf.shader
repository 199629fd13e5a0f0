textures/x
{
	cull none
	{
		map x.tga other.jpg
		rgbgen wave triangle 0 1 0 0.5
		depthfunc equal
	}
}
