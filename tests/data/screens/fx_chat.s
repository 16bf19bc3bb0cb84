# two lines of talk, one touch apart
DialogShow(Ann,one,null)
NeedTouch()
DialogShow(Ann,two,null)
NeedTouch()
